/*
 * Builds one toggle per option from the template and turns toggle events into index reports. The
 * toggle list and currentSelected work together: a toggle's place in the list is its option's
 * index.
 */
#include "devmenu/views/UIRadioButtonsWidget.h"

namespace DevMenu {

void UIRadioButtonsWidget::Init(const std::string& label, const std::vector<std::string>& options,
                                ValueHandler<int> callback, int selected) {
    groupLabel->SetText(label);
    currentSelected = selected;
    onChange = std::move(callback);
    engine::Transform* parent = togglesGroup->GetTransform();
    for (std::size_t i = 0; i < options.size(); ++i) {
        engine::GameObject* made = engine::Instantiate(*toggleTemplate, parent);
        made->SetActive(true);
        auto* toggle = made->GetComponent<engine::Toggle>();
        toggle->SetGroup(togglesGroup.Get());
        if (auto* text = made->GetComponentInChildren<engine::Text>(true)) text->SetText(options[i]);
        // Set before listening, so this toggle's initial state is not reported.
        toggle->SetIsOn(static_cast<int>(i) == selected);
        Listen(toggle->onValueChanged(), &UIRadioButtonsWidget::OnToggleChanged);
        (*toggles).emplace_back(toggle);
    }
}

void UIRadioButtonsWidget::OnToggleChanged(bool isOn) {
    (void)isOn;
    for (std::size_t i = 0; i < (*toggles).size(); ++i) {
        engine::Toggle* toggle = (*toggles)[i].Get();
        // Going from option 0 to 2 can raise two events; the first to find toggle 2 on stores and
        // reports 2, and the other then finds nothing new.
        if (toggle && toggle->IsOn() && static_cast<int>(i) != currentSelected) {
            currentSelected = static_cast<int>(i);
            if (onChange) onChange(currentSelected);
        }
    }
}

}  // namespace DevMenu
