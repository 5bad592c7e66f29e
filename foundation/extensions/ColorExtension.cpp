/*
 * Computes lightness, saturation and hue from the largest and smallest channel of a float colour.
 * Hex and packed forms go through the byte colour first, so they carry only 8 bits per channel.
 * The byte version in turn calls back here for the three measures, so a change to them affects
 * both.
 */
#include "foundation/extensions/ColorExtension.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"
#include "foundation/extensions/Color32Extension.h"

using engine::Color;
using engine::Color32;
using engine::Mathf::Approximately;

namespace {

float Max3(Color c) {
    return std::max({c.r, c.g, c.b});
}
float Min3(Color c) {
    return std::min({c.r, c.g, c.b});
}

}  // namespace

Color ColorExtension::RandomColor() {
    auto& random = engine::Random::Shared();
    const float r = random.Value();
    const float g = random.Value();
    const float b = random.Value();
    return {r, g, b, 1.0f};
}

Color ColorExtension::Set(Color /*c*/, float r, float g, float b, float a) {
    return {r, g, b, a};
}

float ColorExtension::GetBrightness(Color color) {
    return (Max3(color) + Min3(color)) / 2.0f;
}

float ColorExtension::GetSaturation(Color color) {
    const float max = Max3(color), min = Min3(color);
    // Greys leave early because black and white would otherwise divide zero by zero below.
    if (Approximately(max, min)) return 0.0f;
    if ((max + min) / 2.0f <= 0.5f) return (max - min) / (max + min);
    // For (0.8, 0.4, 0.4) the lightness is 0.6, so the result is 0.4 / 0.8 = 0.5.
    return (max - min) / (2.0f - max - min);
}

float ColorExtension::GetHue(Color color) {
    // Must precede the divisions by d, which is 0 for an exact grey.
    if (Approximately(color.r, color.g) && Approximately(color.g, color.b)) return 0.0f;
    const float max = Max3(color), min = Min3(color);
    const float d = max - min;
    float hue;
    // Ties are harmless: yellow (1, 1, 0) takes this branch and gets 60 degrees, as the green
    // branch would give.
    if (Approximately(color.r, max)) {
        hue = (color.g - color.b) / d;
    } else if (Approximately(color.g, max)) {
        hue = (color.b - color.r) / d + 2.0f;
    } else {
        hue = (color.r - color.g) / d + 4.0f;
    }
    hue *= 60.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives −30, which wraps to 330.
    return hue < 0.0f ? hue + 360.0f : hue;
}

Color ColorExtension::Shift(Color c, float shift) {
    // A negative shift darkens, which the byte version's unsigned shift cannot do.
    return {engine::Mathf::Clamp01(c.r + shift), engine::Mathf::Clamp01(c.g + shift),
            engine::Mathf::Clamp01(c.b + shift), c.a};
}

std::string ColorExtension::ToHex(Color c) {
    return Color32Extension::ToHex(Color32(c));
}
std::uint32_t ColorExtension::ToUInt(Color color) {
    return Color32Extension::ToUInt(Color32(color));
}
std::int32_t ColorExtension::ToInt(Color color) {
    return Color32Extension::ToInt(Color32(color));
}
Color32 ColorExtension::ToColor32(std::uint32_t color) {
    return Color32Extension::ToColor32(color);
}
