/*
 * Fills the dropdown with the given names and passes the chosen index to the callback.
 */
#include "devmenu/views/UIDropdownWidget.h"

namespace DevMenu {

void UIDropdownWidget::Init(const std::string& labelText, const std::vector<std::string>& options,
                            ValueHandler<int> callback, int selectedIndex) {
    label->SetText(labelText);
    // Entries left over would come first and shift the reported indices.
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    Listen(dropdown->onValueChanged(), [callback = std::move(callback)](int i) {
        if (callback) callback(i);
    });
    dropdown->SetValue(selectedIndex);
}

}  // namespace DevMenu
