/*
 * Fills in both captions and passes each click on to the handler, if one was given.
 */
#include "devmenu/views/UIButtonWidget.h"

namespace DevMenu {

void UIButtonWidget::Init(const std::string& labelText, const std::string& buttonText, Handler onClick) {
    label->SetText(labelText);
    text->SetText(buttonText);
    Listen(button->onClick(), [onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
}

}  // namespace DevMenu
