#pragma once
// A text field with a set button: the button hands the field's text to the handler; typing alone calls
// nothing.

#include <string>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UIInputWidget final : public engine::Behaviour {
public:
    void Init(const std::string& labelText, ValueHandler<const std::string&> setValue);

    engine::Ref<engine::Button> buttonSet;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::InputField> inputField;
};

}  // namespace DevMenu
