/*
 * Keeps the on/off state and its caption in step, starting from the given value.
 */
#include "devmenu/views/UITumblerWidget.h"

namespace DevMenu {

void UITumblerWidget::Init(const std::string& labelText, bool enabled, ValueHandler<bool> onChange) {
    label->SetText(labelText);
    isEnabled = enabled;
    text->SetText(isEnabled ? ON : OFF);
    Listen(button->onClick(), [this, onChange = std::move(onChange)] {
        isEnabled = !isEnabled;
        text->SetText(isEnabled ? ON : OFF);
        // Called last, so a handler that asks IsEnabled() gets the new state.
        if (onChange) onChange(isEnabled);
    });
}

}  // namespace DevMenu
