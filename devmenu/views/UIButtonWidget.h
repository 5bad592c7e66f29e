#pragma once
// A captioned push button; a click calls the content's handler.

#include <string>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UIButtonWidget final : public engine::Behaviour {
public:
    void Init(const std::string& labelText, const std::string& buttonText, Handler onClick);

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
};

}  // namespace DevMenu
