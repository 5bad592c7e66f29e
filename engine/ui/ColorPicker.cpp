#include "engine/ui/ColorPicker.h"

namespace engine {

void ColorPicker::Set(engine::Color value, bool notify) {
    // The engine's colour equality is approximate; a change below it is no change.
    if (value == color) return;
    color = value;
    if (notify) colorChanged.Raise(color);
}

void ColorPicker::SetAlpha(float value) {
    engine::Color next = color;
    next.a = value;
    SetColor(next);
}

void ColorPicker::GetHsv(float& hue, float& saturation, float& value) const {
    engine::Color::RGBToHSV(color, hue, saturation, value);
}

void ColorPicker::SetHsv(float hue, float saturation, float value) {
    engine::Color next = engine::Color::HSVToRGB(hue, saturation, value, false);
    next.a = color.a;
    SetColor(next);
}

}  // namespace engine
