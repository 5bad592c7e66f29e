#include "devmenu/views/UIInputWidget.h"

namespace DevMenu {

void UIInputWidget::Init(const std::string& labelText, ValueHandler<const std::string&> setValue) {
    label->SetText(labelText);
    Listen(buttonSet->onClick(), [this, setValue = std::move(setValue)] {
        // A copy: the handler may change the field.
        const std::string text = inputField->GetText();
        if (setValue) setValue(text);
    });
}

}  // namespace DevMenu
