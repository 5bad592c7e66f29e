#pragma once
// One toggle per option in a toggle group; choosing another option reports its index once, and a toggle
// switched off reports nothing.

#include <string>
#include <vector>

#include "devmenu/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace DevMenu {

class UIRadioButtonsWidget final : public engine::Behaviour {
public:
    void Init(const std::string& label, const std::vector<std::string>& options, ValueHandler<int> callback,
              int selected);
    void OnToggleChanged(bool isOn);

    const std::vector<engine::Ref<engine::Toggle>>& Toggles() const { return (*toggles); }
    int CurrentSelected() const { return currentSelected; }

    engine::Ref<engine::ToggleGroup> togglesGroup;
    // An inactive child of the view: one toggle with a text label among its children.
    engine::Ref<engine::GameObject> toggleTemplate;
    engine::Ref<engine::Text> groupLabel;

private:
    int currentSelected = -1;
    engine::ResetOnCopy<std::vector<engine::Ref<engine::Toggle>>> toggles;
    ValueHandler<int> onChange;
};

}  // namespace DevMenu
