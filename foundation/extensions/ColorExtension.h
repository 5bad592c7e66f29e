#pragma once
// Float colours (channels 0 … 1): random colours, channel replacement, HSL lightness, saturation and hue,
// brightening, and the hex and packed 0xAARRGGBB forms (of the byte colour the float colour rounds to).

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

class ColorExtension {
public:
    using Color = engine::Color;

    /// r, g and b uniform in 0 … 1, alpha 1.
    static Color RandomColor();
    /// A new colour from the four values (`c` is not read).
    static Color Set(Color c, float r, float g, float b, float a);
    static Color SetR(Color c, float r) { return {r, c.g, c.b, c.a}; }
    static Color SetG(Color c, float g) { return {c.r, g, c.b, c.a}; }
    static Color SetB(Color c, float b) { return {c.r, c.g, b, c.a}; }
    static Color SetA(Color c, float a) { return {c.r, c.g, c.b, a}; }

    /// HSL lightness: (max + min) / 2 of r, g, b.
    static float GetBrightness(Color color);
    /// HSL saturation; 0 for a grey.
    static float GetSaturation(Color color);
    /// Hue in degrees 0 … 360; 0 for a grey.
    static float GetHue(Color color);

    /// `shift` added to r, g and b, each clamped to 0 … 1; alpha unchanged.
    static Color Shift(Color c, float shift);

    /// "#RRGGBBAA", upper-case.
    static std::string ToHex(Color c);
    /// 0xAARRGGBB: alpha in the top byte, blue in the low byte.
    static std::uint32_t ToUInt(Color color);
    static std::int32_t ToInt(Color color);
    /// The byte colour of a 0xAARRGGBB value.
    static engine::Color32 ToColor32(std::uint32_t color);
};
