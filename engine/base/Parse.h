// Text to number as .NET parses it: the styles say which parts may appear (white space,
// signs, decimal separator, group separators, exponent, hexadecimal digits), the culture
// gives the separators and signs. Parse* throw FormatException for text that is not a
// number and OverflowException for a number out of the type's range; TryParse* return false
// (and set the result to 0) instead.
#pragma once

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <string_view>

namespace engine {

enum class NumberStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    AllowHexSpecifier = 512,
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Currency = Number | AllowParentheses | AllowCurrencySymbol,
    Any = Currency | AllowExponent,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(NumberStyles styles, NumberStyles flag) {
    return (styles & flag) == flag;
}

// The default styles of the floating-point parsers (Float | AllowThousands).
inline constexpr NumberStyles kFloatStyles = NumberStyles::Float | NumberStyles::AllowThousands;

// Floating point. Values beyond the type's range give the infinities (no overflow error);
// the culture's NaN and infinity symbols, and the invariant ones, are accepted in any case.
double ParseDouble(std::string_view text, NumberStyles styles = kFloatStyles,
                   const CultureInfo& culture = CultureInfo::Current());
float ParseFloat(std::string_view text, NumberStyles styles = kFloatStyles,
                 const CultureInfo& culture = CultureInfo::Current());
bool TryParseDouble(std::string_view text, double& result, NumberStyles styles = kFloatStyles,
                    const CultureInfo& culture = CultureInfo::Current());
bool TryParseFloat(std::string_view text, float& result, NumberStyles styles = kFloatStyles,
                   const CultureInfo& culture = CultureInfo::Current());

// Integers; the default style is Integer (white space and a leading sign).
std::int8_t ParseSByte(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                       const CultureInfo& culture = CultureInfo::Current());
std::uint8_t ParseByte(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                       const CultureInfo& culture = CultureInfo::Current());
std::int16_t ParseInt16(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                        const CultureInfo& culture = CultureInfo::Current());
std::uint16_t ParseUInt16(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                          const CultureInfo& culture = CultureInfo::Current());
std::int32_t ParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                        const CultureInfo& culture = CultureInfo::Current());
std::uint32_t ParseUInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                          const CultureInfo& culture = CultureInfo::Current());
std::int64_t ParseInt64(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                        const CultureInfo& culture = CultureInfo::Current());
std::uint64_t ParseUInt64(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                          const CultureInfo& culture = CultureInfo::Current());

bool TryParseSByte(std::string_view text, std::int8_t& result, NumberStyles styles = NumberStyles::Integer,
                   const CultureInfo& culture = CultureInfo::Current());
bool TryParseByte(std::string_view text, std::uint8_t& result, NumberStyles styles = NumberStyles::Integer,
                  const CultureInfo& culture = CultureInfo::Current());
bool TryParseInt16(std::string_view text, std::int16_t& result, NumberStyles styles = NumberStyles::Integer,
                   const CultureInfo& culture = CultureInfo::Current());
bool TryParseUInt16(std::string_view text, std::uint16_t& result, NumberStyles styles = NumberStyles::Integer,
                    const CultureInfo& culture = CultureInfo::Current());
bool TryParseInt32(std::string_view text, std::int32_t& result, NumberStyles styles = NumberStyles::Integer,
                   const CultureInfo& culture = CultureInfo::Current());
bool TryParseUInt32(std::string_view text, std::uint32_t& result, NumberStyles styles = NumberStyles::Integer,
                    const CultureInfo& culture = CultureInfo::Current());
bool TryParseInt64(std::string_view text, std::int64_t& result, NumberStyles styles = NumberStyles::Integer,
                   const CultureInfo& culture = CultureInfo::Current());
bool TryParseUInt64(std::string_view text, std::uint64_t& result, NumberStyles styles = NumberStyles::Integer,
                    const CultureInfo& culture = CultureInfo::Current());

// .NET white space for number parsing: tab, line feed, vertical tab, form feed, carriage
// return and blank.
constexpr bool IsNumberWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace engine
