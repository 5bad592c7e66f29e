#pragma once
// Steps through a list of names with a left and a right button, wrapping at both ends, and reports the name
// it lands on. Init refuses an empty list or a start index outside it (ArgumentOutOfRangeException), so the
// view never reads past the list.

#include <string>
#include <vector>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UISwitchWidget final : public engine::Behaviour {
public:
    void Init(const std::string& labelText, std::vector<std::string> items, int currentIndex,
              ValueHandler<const std::string&> onChange);
    int Current() const { return current; }

    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Text> selectedText;

private:
    void Step(int by);

    std::vector<std::string> items;
    ValueHandler<const std::string&> onChange;
    int current = 0;
};

}  // namespace DevMenu
