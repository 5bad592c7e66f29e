/*
 * Converts colours between gamma and linear space, RGB and HSV, and channel values and text. The
 * HTML writers go through Color32, so channels are clamped and rounded to bytes before they become
 * hex digits. Parsing runs the other way: a name found in the table or a decoded hex string ends
 * as one packed integer, which FromRgba unpacks into bytes and then float channels. Nothing is
 * kept between calls.
 */
#include "engine/math/Color.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

namespace {

float GammaToLinear(float c) {
    // The two pieces meet here (0.04045 / 12.92 is about 0.00313, the cut-off in LinearToGamma).
    // Negative channels take the straight line, so pow never sees a negative base.
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    std::uint32_t rgba;
};

// Values are packed as 0xRRGGBBAA. The size must match the number of entries: a larger one would
// leave null names, from which the lookup would build a string_view.
constexpr std::array<NamedColor, 23> kNamedColors = {{
    {"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},    {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF},  {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF},   {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF},  {"grey", 0x808080FF},
    {"gray", 0x808080FF},      {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF},
    {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},
    {"teal", 0x008080FF},      {"aqua", 0x00FFFFFF},   {"magenta", 0xFF00FFFF},
}};

Color FromRgba(std::uint32_t v) {
    // The casts keep only the low byte of each shift, so 0xFFA500FF gives 255, 165, 0, 255; the
    // return then converts Color32 to float channels.
    return Color32(static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                   static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative char values, hence the casts to unsigned char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Color Color::Linear() const {
    return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a};
}

Color Color::Gamma() const {
    return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = rgb.MaxColorComponent();
    float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, and leaving here avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    // The largest channel sets the base sector 0, 2 or 4, and the other two shift it by up to 1
    // either way: (1, 0, 0.5) gives -0.5, so h is -0.083 and wraps to 0.917.
    if (rgb.r >= max)
        sector = (rgb.g - rgb.b) / delta;
    else if (rgb.g >= max)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    if (h < 0.0f) h += 1.0f;
    // Adding 1 to a tiny negative hue can round to exactly 1, which must become 0.
    if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out(v, v, v, 1.0f);
    if (s > 0.0f) {
        float scaled = (h - std::floor(h)) * 6.0f;
        // For a tiny negative h the fraction can round up to 1, making scaled 6; the modulo brings
        // that back to sector 0. With h 0.5 and s and v 1, sector is 3 and f is 0, giving (0, 1,
        // 1).
        int sector = static_cast<int>(std::floor(scaled)) % 6;
        float f = scaled - std::floor(scaled);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                out = {v, t, p};
                break;
            case 1:
                out = {q, v, p};
                break;
            case 2:
                out = {p, v, t};
                break;
            case 3:
                out = {p, q, v};
                break;
            case 4:
                out = {t, p, v};
                break;
            default:
                out = {v, p, q};
                break;
        }
    }
    if (!hdr) {
        out.r = Mathf::Clamp01(out.r);
        out.g = Mathf::Clamp01(out.g);
        out.b = Mathf::Clamp01(out.b);
    }
    return out;
}

std::string Color::ToString(std::string_view format) const {
    return "RGBA" + mathsupport::FormatTuple({r, g, b, a}, format, 3);
}

std::string Color32::ToString() const {
    // to_string takes the bytes as integers, so they print as numbers and not as characters.
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

std::string ToHtmlStringRGB(Color color) {
    Color32 c = color;
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string ToHtmlStringRGBA(Color color) {
    Color32 c = color;
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

bool TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                color = FromRgba(named.rgba);
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts opaque and stays so when only three channels are given.
    std::uint32_t channels[4] = {0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    std::size_t count = shortForm ? hex.size() : hex.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (shortForm) {
            int d = HexDigit(hex[i]);
            if (d < 0) return false;
            channels[i] = static_cast<std::uint32_t>(d * 17);  // #F80 is #FF8800
        } else {
            int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            channels[i] = static_cast<std::uint32_t>(hi * 16 + lo);
        }
    }
    // Writing color only after the loop keeps it unchanged when a late digit is bad, as in
    // "#12345G".
    color = FromRgba(channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | channels[3]);
    return true;
}

}  // namespace engine
