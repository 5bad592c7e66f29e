/*
 * Ties the alpha slider to the picker: slider movements go through OnChangeAlpha into the picker,
 * whose change event then reaches the handlers. The slider never calls a colour handler itself.
 */
#include "devmenu/views/UIColorWidget.h"

namespace DevMenu {

void UIColorWidget::Init(const std::string& labelText, engine::Color currentColor,
                         ValueHandler<engine::Color> onChange) {
    label->SetText(labelText);
    colorPicker->SetColor(currentColor);
    if (onChange) SetOnColorChanged(std::move(onChange));
    alphaSlider->Init(kAlphaLabel, 1.0f, 0.0f, 1.0f, [this](float a) { OnChangeAlpha(a); });
}

void UIColorWidget::SetOnColorChanged(ValueHandler<engine::Color> handler) {
    if (!handler) return;
    Listen(colorPicker->onColorChanged(), [handler = std::move(handler)](engine::Color c) { handler(c); });
}

void UIColorWidget::OnChangeAlpha(float alpha) {
    // An alpha the picker already has is not written again.
    if (alpha == colorPicker->Alpha()) return;
    colorPicker->SetAlpha(alpha);
}

}  // namespace DevMenu
