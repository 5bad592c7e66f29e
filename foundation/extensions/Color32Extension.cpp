/*
 * Works on byte colours directly for shifting, hex text and packed integers, and converts to the
 * float colour for lightness, saturation and hue. The signed packed form is the unsigned one with
 * its bits reinterpreted.
 */
#include "foundation/extensions/Color32Extension.h"

#include <algorithm>
#include <bit>

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "foundation/extensions/ColorExtension.h"

using engine::Color;
using engine::Color32;

Color32 Color32Extension::RandomColor() {
    auto& random = engine::Random::Shared();
    // The upper bound is exclusive, so 256 lets a channel reach 255.
    const auto r = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto g = static_cast<std::uint8_t>(random.Range(0, 256));
    const auto b = static_cast<std::uint8_t>(random.Range(0, 256));
    return {r, g, b, 255};
}

Color32 Color32Extension::Set(Color32 /*c*/, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r, g, b, a};
}

float Color32Extension::GetBrightness(Color32 color) {
    return ColorExtension::GetBrightness(Color(color));
}
float Color32Extension::GetSaturation(Color32 color) {
    return ColorExtension::GetSaturation(Color(color));
}
float Color32Extension::GetHue(Color32 color) {
    return ColorExtension::GetHue(Color(color));
}

Color32 Color32Extension::Shift(Color32 c, std::uint8_t shift) {
    auto add = [shift](std::uint8_t channel) {
        // The sum is an int and cannot wrap before the clamp: 200 + 100 gives 300, then 255.
        return static_cast<std::uint8_t>(std::min(channel + shift, 255));
    };
    return {add(c.r), add(c.g), add(c.b), c.a};
}

std::string Color32Extension::ToHex(Color32 c) {
    // Alpha goes last here but first in the packed form: (255, 128, 0, 255) is "#FF8000FF" as text
    // and 0xFFFF8000 packed.
    return engine::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", c.r, c.g, c.b, c.a);
}

std::uint32_t Color32Extension::ToUInt(Color32 color) {
    // Each channel is widened before shifting, as a byte would promote to signed int and a high
    // alpha would reach its sign bit.
    return (static_cast<std::uint32_t>(color.a) << 24) | (static_cast<std::uint32_t>(color.r) << 16) |
           (static_cast<std::uint32_t>(color.g) << 8) | static_cast<std::uint32_t>(color.b);
}

std::int32_t Color32Extension::ToInt(Color32 color) {
    // Alpha of 128 or more gives a negative number: 0xFFFF8000 becomes −32768.
    return std::bit_cast<std::int32_t>(ToUInt(color));
}

Color32 Color32Extension::ToColor32(std::uint32_t color) {
    // Each cast keeps only the low byte, which undoes ToUInt.
    return {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
            static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 24)};
}
