#pragma once
// A dropdown over a list of names. The handler is attached before the initial selection is set, so a
// selection other than the first entry is reported once while the menu is built.

#include <string>
#include <vector>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UIDropdownWidget final : public engine::Behaviour {
public:
    void Init(const std::string& labelText, const std::vector<std::string>& options,
              ValueHandler<int> callback, int selectedIndex);

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Dropdown> dropdown;
};

}  // namespace DevMenu
