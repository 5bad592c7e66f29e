#pragma once
// Clamping of comparable values, truncation to decimal places, and parity.

#include <cmath>
#include <cstdint>

class NumericExtension {
public:
    /// `min` when the value compares below it, `max` when above, else the value (min is tested first).
    template <class T>
    static T Clamp(const T& value, const T& min, const T& max) {
        if (value < min) return min;
        if (max < value) return max;
        return value;
    }

    /// The value truncated towards zero to `tail` decimal places: Cut(−1.239, 2) is −1.23.
    static float Cut(float value, int tail) {
        const float f = std::pow(10.0f, static_cast<float>(tail));
        return std::trunc(f * value) / f;
    }

    /// Parity of the lowest bit, so negative values work too (−3 is odd).
    static bool IsEven(std::int32_t value) { return (static_cast<std::uint32_t>(value) & 1u) == 0; }
    static bool IsOdd(std::int32_t value) { return (static_cast<std::uint32_t>(value) & 1u) == 1; }
};
