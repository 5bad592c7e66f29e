/*
 * Sets up the slider's range, value and texts, then keeps the value text in step with each change
 * before calling the handler.
 */
#include "devmenu/views/UISliderWidget.h"

#include "engine/base/NumberFormat.h"

namespace DevMenu {

void UISliderWidget::Init(const std::string& label, float value, float min, float max,
                          ValueHandler<float> setValue) {
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValue(value);
    labelText->SetText(label);
    minValue->SetText(engine::ToString(min, kValueFormat));
    maxValue->SetText(engine::ToString(max, kValueFormat));
    // Written by hand because the listener is attached only below.
    sliderValue->SetText(engine::ToString(slider->Value(), kValueFormat));
    Listen(slider->onValueChanged(), [this, setValue = std::move(setValue)](float v) {
        sliderValue->SetText(engine::ToString(v, kValueFormat));
        if (setValue) setValue(v);
    });
}

}  // namespace DevMenu
