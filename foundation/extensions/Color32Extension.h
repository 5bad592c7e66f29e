#pragma once
// Byte colours (channels 0 … 255): the same operations as ColorExtension; lightness, saturation and hue are
// computed on the channels divided by 255.

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

class Color32Extension {
public:
    using Color32 = engine::Color32;

    /// r, g and b each from 0 … 255 inclusive, alpha 255.
    static Color32 RandomColor();
    static Color32 Set(Color32 c, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static Color32 SetR(Color32 c, std::uint8_t r) { return {r, c.g, c.b, c.a}; }
    static Color32 SetG(Color32 c, std::uint8_t g) { return {c.r, g, c.b, c.a}; }
    static Color32 SetB(Color32 c, std::uint8_t b) { return {c.r, c.g, b, c.a}; }
    static Color32 SetA(Color32 c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

    static float GetBrightness(Color32 color);
    static float GetSaturation(Color32 color);
    static float GetHue(Color32 color);

    /// `shift` added to r, g and b, each clamped to 255; alpha unchanged.
    static Color32 Shift(Color32 c, std::uint8_t shift);

    /// "#RRGGBBAA", upper-case.
    static std::string ToHex(Color32 c);
    /// 0xAARRGGBB: alpha in the top byte, blue in the low byte.
    static std::uint32_t ToUInt(Color32 color);
    static std::int32_t ToInt(Color32 color);
    static Color32 ToColor32(std::uint32_t color);
};
