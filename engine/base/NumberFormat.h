// Number to text with .NET format strings: standard formats ("G", "G17", "R", "F1", "N0",
// "D2", "X4", "E3", "P") and custom patterns ("0.0", "#,##0", "0.##;(0.##);zero").
// Doubles and floats format like .NET Core 3+: "G" and "R" give the shortest text that
// reads back to the same value; NaN and the infinities use the culture's symbols.
#pragma once

#include "engine/base/Culture.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string ToString(double value, std::string_view format = "",
                     const CultureInfo& culture = CultureInfo::Current());
std::string ToString(float value, std::string_view format = "",
                     const CultureInfo& culture = CultureInfo::Current());

// The general form with at most 7 significant digits ("G7"), culture-independent unless a
// culture is given: 25.6f gives "25.6", 1e7f gives "1E+07".
std::string ToStringGeneral7(float value, const CultureInfo& culture = CultureInfo::Invariant());

// "True" / "False", as .NET writes booleans.
std::string ToString(bool value);
// A single character.
std::string ToString(char value);

namespace detail {
// Formats an integer given as sign and magnitude; `bits` is the value's two's-complement bit
// pattern and `bitWidth` its size, used by the hexadecimal format.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits, int bitWidth,
                          std::string_view format, const CultureInfo& culture);
}  // namespace detail

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string
    ToString(T value, std::string_view format = "", const CultureInfo& culture = CultureInfo::Current()) {
    constexpr int bitWidth = static_cast<int>(sizeof(T) * 8);
    const bool negative = value < 0;
    std::uint64_t magnitude;
    if constexpr (std::is_signed_v<T>) {
        magnitude = negative ? static_cast<std::uint64_t>(0) -
                                   static_cast<std::uint64_t>(static_cast<std::int64_t>(value))
                             : static_cast<std::uint64_t>(value);
    } else {
        magnitude = static_cast<std::uint64_t>(value);
    }
    std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    return detail::FormatInteger(negative, magnitude, bits, bitWidth, format, culture);
}

}  // namespace engine
