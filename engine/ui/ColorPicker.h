#pragma once
// A colour picker: a current colour (with its alpha) and onColorChanged, raised only when a new colour
// differs from the current one. The adapter draws the picker's own fields and reports the user's choice
// through SetColor.

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ColorPicker : public Selectable {
public:
    ColorPicker() = default;
    ColorPicker(const ColorPicker& other) = default;

    EventSource<engine::Color> onColorChanged() { return colorChanged; }

    engine::Color Color() const { return color; }
    void SetColor(engine::Color value) { Set(value, true); }
    void SetColorWithoutNotify(engine::Color value) { Set(value, false); }
    // The alpha component; setting it keeps red, green and blue.
    float Alpha() const { return color.a; }
    void SetAlpha(float value);

    // Hue, saturation and value of the current colour (each 0..1), and setting the colour from them.
    void GetHsv(float& hue, float& saturation, float& value) const;
    void SetHsv(float hue, float saturation, float value);

private:
    Event<engine::Color> colorChanged;
    void Set(engine::Color value, bool notify);

    engine::Color color = engine::Color::White();
};

}  // namespace engine
