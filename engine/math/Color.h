// Float RGBA colour (channels nominally 0..1, HDR values allowed) and its byte form Color32,
// with the HTML text forms "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" and colour names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/MathSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // Implicit both ways with Vector4 (x, y, z, w = r, g, b, a).
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // A slightly warm yellow, easier on the eye than pure (1, 1, 0).
    static constexpr Color Yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color Cyan() { return {0, 1, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // sRGB to linear and back (alpha unchanged).
    Color Linear() const;
    Color Gamma() const;

    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // Hue, saturation and value, each 0..1 (hue 0 for greys).
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Opaque colour from hue (wraps around), saturation and value; without hdr the channels are
    // clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    float& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                mathsupport::ThrowIndexOutOfRange("Invalid Color index!");
        }
    }
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    Color& operator*=(Color o) {
        r *= o.r;
        g *= o.g;
        b *= o.b;
        a *= o.a;
        return *this;
    }
    Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    Color& operator/=(float s) {
        r /= s;
        g /= s;
        b /= s;
        a /= s;
        return *this;
    }

    // "RGBA(r, g, b, a)", three decimals unless a format is given.
    std::string ToString(std::string_view format = "") const;
};

inline Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
inline Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
inline Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
inline Color operator*(Color x, float s) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
inline Color operator*(float s, Color x) {
    return {x.r * s, x.g * s, x.b * s, x.a * s};
}
inline Color operator/(Color x, float s) {
    return {x.r / s, x.g / s, x.b / s, x.a / s};
}
// Approximate like Vector4: squared difference below 1e-10.
inline bool operator==(Color x, Color y) {
    return Vector4(x) == Vector4(y);
}
inline bool operator!=(Color x, Color y) {
    return !(x == y);
}

// Byte RGBA colour. Converting from Color clamps each channel to 0..1 and rounds channel * 255
// to the nearest byte (halves to even); converting to Color divides by 255.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Channel-wise a + (b - a) * t with t clamped, cut towards zero to a byte.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        auto mix = [t](std::uint8_t p, std::uint8_t q) {
            return static_cast<std::uint8_t>(static_cast<int>(p + (q - p) * t));
        };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

    std::uint8_t& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                mathsupport::ThrowIndexOutOfRange("Invalid Color32 index!");
        }
    }
    std::uint8_t operator[](int i) const { return const_cast<Color32&>(*this)[i]; }

    bool operator==(const Color32&) const = default;

    // "RGBA(255, 0, 0, 255)".
    std::string ToString() const;

    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
    }
};

// "RRGGBB" / "RRGGBBAA", upper-case hex of the Color32 form, no '#'.
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);
// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name
// ("red", "cyan", "blue", "darkblue", "lightblue", "purple", "yellow", "lime", "fuchsia",
// "white", "silver", "grey", "gray", "black", "orange", "brown", "maroon", "green", "olive",
// "navy", "teal", "aqua", "magenta"; any case). Leaves color unchanged and returns false otherwise.
bool TryParseHtmlString(std::string_view text, Color& color);

}  // namespace engine
