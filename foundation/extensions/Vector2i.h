#pragma once
// A pair of 32-bit integers (grid cells, board positions) with Manhattan distance and a text form that reads
// back: x, two spaces, y ("3  -1").

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

struct Vector2i {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    /// Reads the text form: split at spaces (empty parts dropped), exactly two parts, each an integer (a part
    /// that does not parse reads as 0); anything else, or no text, gives (0, 0).
    explicit Vector2i(std::string_view text);
    explicit Vector2i(const char* text) : Vector2i(text ? std::string_view(text) : std::string_view()) {}

    static const Vector2i zero;
    static const Vector2i one;
    static const Vector2i left;
    static const Vector2i right;
    static const Vector2i up;
    static const Vector2i down;

    engine::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }
    /// |x1 − x2| + |y1 − y2|.
    static std::int32_t Distance(Vector2i a, Vector2i b);

    constexpr bool operator==(const Vector2i&) const = default;
    constexpr Vector2i operator+(Vector2i other) const { return {x + other.x, y + other.y}; }

    bool Equals(const Vector2i& other) const { return *this == other; }
    std::int32_t GetHashCode() const { return x ^ y; }
    std::string ToString() const;
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};

template <>
struct std::hash<Vector2i> {
    std::size_t operator()(const Vector2i& v) const noexcept {
        return static_cast<std::size_t>(v.GetHashCode());
    }
};
