/*
 * Converts text to floating-point and integer values under a set of style flags and a culture's
 * separators, signs and symbols. Decimal text passes through ParseNumber, which reduces it to a
 * sign, a digit string and a decimal scale; ToFloating or ParseIntegerCore then builds the target
 * type from those. Hexadecimal text takes its own path through ParseHex, and the infinity and NaN
 * symbols are tried only after the number grammar has failed. Styles are checked before the text
 * is read, so bad flags throw ArgumentException even from the TryParse functions.
 */
#include "engine/base/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// Digits of a parsed number: value = 0.d1d2... x 10^scale, without leading or trailing zeros.
struct ParsedNumber {
    // "12.5" is held as digits "125" with scale 2, and "0.05" as digits "5" with scale -1. Empty
    // digits mean zero.
    std::string digits;
    int scale = 0;
    bool negative = false;
};

constexpr std::size_t kMaxKeptDigits = 800;  // beyond any double's exact expansion that matters

// Case-sensitive match of `pattern` at `pos`; a no-break space in the pattern also matches
// a plain blank, so group separators of cultures that use it can be typed.
bool MatchAt(std::string_view text, std::size_t pos, std::string_view pattern, std::size_t& end) {
    // An empty pattern must not match: it would succeed without advancing, and the group separator
    // loop in ParseNumber would never end.
    if (pattern.empty()) return false;
    std::size_t t = pos;
    std::size_t p = 0;
    while (p < pattern.size()) {
        if (t >= text.size()) return false;
        // The no-break space is two UTF-8 bytes and the blank is one, so the two positions advance
        // by different amounts and `end` has to come from the text position. Text that holds the
        // real no-break space matches byte by byte below.
        if (pattern.substr(p, 2) == "\xC2\xA0" && text[t] == ' ') {
            p += 2;
            t += 1;
            continue;
        }
        if (text[t] != pattern[p]) return false;
        ++t;
        ++p;
    }
    end = t;
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rejects bits outside the known flags, then lets AllowHexSpecifier stand only with the two white
// space flags. HexNumber | AllowLeadingSign therefore throws.
void ValidateIntegerStyles(NumberStyles styles) {
    const auto raw = static_cast<std::uint32_t>(styles);
    if ((raw & ~(static_cast<std::uint32_t>(NumberStyles::Any) |
                 static_cast<std::uint32_t>(NumberStyles::AllowHexSpecifier))) != 0)
        throw ArgumentException("An undefined NumberStyles value is being used.", "style");
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier) &&
        (raw & ~static_cast<std::uint32_t>(NumberStyles::HexNumber)) != 0)
        throw ArgumentException(
            "With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that "
            "can be combined into the enum value must be a subset of those in HexNumber.",
            "style");
}

// The shared check runs first, so a hexadecimal flag mixed with a sign flag reports the
// combination error, not the floating-point one.
void ValidateFloatStyles(NumberStyles styles) {
    ValidateIntegerStyles(styles);
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier))
        throw ArgumentException(
            "The number style AllowHexSpecifier is not supported on floating point data types.", "style");
}

// The .NET number grammar: [ws][sign|(]digits[.digits][e[sign]digits][ws][sign|)][ws].
bool ParseNumber(std::string_view text, NumberStyles styles, const NumberFormatInfo& info,
                 ParsedNumber& number) {
    constexpr int kStateSign = 1, kStateParens = 2, kStateDigits = 4, kStateNonZero = 8, kStateDecimal = 16;
    int state = 0;
    std::size_t p = 0;
    const std::size_t n = text.size();
    // Reading past the end yields NUL, which can also be a real character of the text; the `p < n`
    // tests tell the two apart.
    auto at = [&](std::size_t i) { return i < n ? text[i] : '\0'; };
    std::size_t next = 0;

    // Leading white space and sign.
    while (true) {
        char ch = at(p);
        bool white = p < n && IsNumberWhiteSpace(ch);
        // White space is skipped only until a sign or '(' has been seen. " -5" is accepted, while
        // "- 5" leaves the loop at the blank and then fails for want of digits.
        if (!white || !HasFlag(styles, NumberStyles::AllowLeadingWhite) || (state & kStateSign) != 0) {
            // The assignment inside the condition runs only once the negative sign has matched,
            // and its value, true, completes the test.
            if (HasFlag(styles, NumberStyles::AllowLeadingSign) && (state & kStateSign) == 0 &&
                (MatchAt(text, p, info.positiveSign, next) ||
                 (MatchAt(text, p, info.negativeSign, next) && (number.negative = true)))) {
                state |= kStateSign;
                p = next;
                continue;
            }
            if (ch == '(' && p < n && HasFlag(styles, NumberStyles::AllowParentheses) &&
                (state & kStateSign) == 0) {
                // An opening parenthesis also counts as the sign, so "(-5)" and "(5)-" are both
                // rejected.
                state |= kStateSign | kStateParens;
                number.negative = true;
                ++p;
                continue;
            }
            break;
        }
        ++p;
    }

    // Digits, decimal separator, group separators.
    bool nonZeroTail = false;
    std::size_t significantEnd = 0;  // digits up to the last non-zero one
    while (true) {
        char ch = at(p);
        if (p < n && IsDigit(ch)) {
            state |= kStateDigits;
            // Leading zeros are not stored: "007" becomes digits "7" with scale 1. After the
            // decimal separator, each zero before the first non-zero digit lowers the scale
            // instead.
            if (ch != '0' || (state & kStateNonZero) != 0) {
                if (number.digits.size() < kMaxKeptDigits) {
                    number.digits.push_back(ch);
                    if (ch != '0') significantEnd = number.digits.size();
                } else if (ch != '0') {
                    nonZeroTail = true;
                }
                // Counted even for digits beyond the storage limit, so the magnitude of a very
                // long integer part is still right.
                if ((state & kStateDecimal) == 0) number.scale++;
                state |= kStateNonZero;
            } else if ((state & kStateDecimal) != 0) {
                number.scale--;
            }
            ++p;
            continue;
        }
        if (HasFlag(styles, NumberStyles::AllowDecimalPoint) && (state & kStateDecimal) == 0 &&
            MatchAt(text, p, info.decimalSeparator, next)) {
            state |= kStateDecimal;
            p = next;
            continue;
        }
        // Group separators may stand anywhere between the first digit and the decimal separator,
        // and group sizes are not checked: with "," as separator, "1,2,,3" reads as 123.
        if (HasFlag(styles, NumberStyles::AllowThousands) && (state & kStateDigits) != 0 &&
            (state & kStateDecimal) == 0 && MatchAt(text, p, info.groupSeparator, next)) {
            p = next;
            continue;
        }
        break;
    }
    // Dropping trailing zeros leaves the value unchanged because the scale has already counted
    // them: "1200" becomes "12" with scale 4.
    number.digits.resize(significantEnd);
    if (nonZeroTail) number.digits.push_back('1');  // sticky digit keeps rounding right

    // One digit on either side of the decimal separator is enough, so ".5" and "5." pass where the
    // separator is allowed, but "." alone does not.
    if ((state & kStateDigits) == 0) return false;

    // Exponent.
    char ch = at(p);
    if ((ch == 'E' || ch == 'e') && p < n && HasFlag(styles, NumberStyles::AllowExponent)) {
        // Remembers where the 'e' stands. If no digit follows, the position returns here and the
        // leftover 'e' makes the final end-of-text check fail, as for "5e".
        std::size_t mark = p;
        ++p;
        bool negativeExponent = false;
        if (MatchAt(text, p, info.positiveSign, next)) {
            p = next;
        } else if (MatchAt(text, p, info.negativeSign, next)) {
            p = next;
            negativeExponent = true;
        }
        if (p < n && IsDigit(text[p])) {
            int exponent = 0;
            while (p < n && IsDigit(text[p])) {
                // Further digits are consumed but ignored once the exponent reaches 100000, which
                // keeps it at 999999 or less and clear of int overflow.
                if (exponent < 100000) exponent = exponent * 10 + (text[p] - '0');
                ++p;
            }
            number.scale += negativeExponent ? -exponent : exponent;
        } else {
            p = mark;
        }
    }

    // Trailing white space, sign, closing parenthesis.
    while (true) {
        ch = at(p);
        bool white = p < n && IsNumberWhiteSpace(ch);
        if (!white || !HasFlag(styles, NumberStyles::AllowTrailingWhite)) {
            // A trailing sign is taken only if neither a sign nor '(' came before, so "-5-" fails.
            if (HasFlag(styles, NumberStyles::AllowTrailingSign) && (state & kStateSign) == 0 &&
                (MatchAt(text, p, info.positiveSign, next) ||
                 (MatchAt(text, p, info.negativeSign, next) && (number.negative = true)))) {
                state |= kStateSign;
                p = next;
                continue;
            }
            if (ch == ')' && p < n && (state & kStateParens) != 0) {
                // Clearing the bit lets only one ')' through; a bit still set after the loop means
                // the parenthesis was never closed.
                state &= ~kStateParens;
                ++p;
                continue;
            }
            break;
        }
        ++p;
    }
    if ((state & kStateParens) != 0) return false;
    // Trailing NUL characters are tolerated, anything else is not.
    while (p < n && text[p] == '\0') ++p;
    if (p != n) return false;
    // Zero can arrive with any scale, such as -2 from "0.00" or a large one from "0e500".
    // Resetting it keeps the integer range checks from reporting an overflow.
    if (number.digits.empty()) number.scale = 0;
    return true;
}

// Folds ASCII letters only; other bytes, including those of a UTF-8 symbol such as the infinity
// sign, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsNumberWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

// NaN and infinity symbols, of the culture and of the invariant culture.
template <typename F>
bool ParseSpecialSymbol(std::string_view text, const NumberFormatInfo& info, F& result) {
    // Surrounding white space is dropped here whatever the styles say.
    std::string_view t = TrimWhite(text);
    const NumberFormatInfo& inv = CultureInfo::Invariant().NumberFormat();
    // The given culture's symbols are tried before the invariant ones.
    for (const NumberFormatInfo* f : {&info, &inv}) {
        if (EqualsIgnoreCase(t, f->positiveInfinitySymbol)) {
            result = std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreCase(t, f->negativeInfinitySymbol)) {
            result = -std::numeric_limits<F>::infinity();
            return true;
        }
        if (EqualsIgnoreCase(t, f->nanSymbol)) {
            result = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
        if (t.size() > f->positiveSign.size() &&
            EqualsIgnoreCase(t.substr(0, f->positiveSign.size()), f->positiveSign)) {
            std::string_view rest = t.substr(f->positiveSign.size());
            if (EqualsIgnoreCase(rest, f->positiveInfinitySymbol)) {
                result = std::numeric_limits<F>::infinity();
                return true;
            }
            if (EqualsIgnoreCase(rest, f->nanSymbol)) {
                result = std::numeric_limits<F>::quiet_NaN();
                return true;
            }
        }
        // A signed NaN is accepted as plain NaN; the sign is not carried into the result.
        if (t.size() > f->negativeSign.size() &&
            EqualsIgnoreCase(t.substr(0, f->negativeSign.size()), f->negativeSign) &&
            EqualsIgnoreCase(t.substr(f->negativeSign.size()), f->nanSymbol)) {
            result = std::numeric_limits<F>::quiet_NaN();
            return true;
        }
    }
    return false;
}

// Correctly rounded conversion of the digits; out-of-range values become infinity or zero.
template <typename F>
F ToFloating(const ParsedNumber& number) {
    F magnitude = 0;
    if (!number.digits.empty()) {
        // These bounds lie just outside each type's range, so far-off exponents need no
        // conversion. The largest double, about 1.8e308, has scale 309 and the smallest, about
        // 4.9e-324, has scale -323; for float the scales are 39 and -44.
        constexpr int kMaxScale = std::is_same_v<F, float> ? 40 : 310;
        constexpr int kMinScale = std::is_same_v<F, float> ? -50 : -330;
        if (number.scale > kMaxScale) {
            magnitude = std::numeric_limits<F>::infinity();
        } else if (number.scale >= kMinScale) {
            // Digits "125" with scale 2 become "0.125e2". std::from_chars ignores the locale, so
            // the point is right for every culture.
            std::string text = "0." + number.digits + "e" + std::to_string(number.scale);
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
            (void)ptr;
            // std::from_chars leaves the value untouched when out of range and uses one error for
            // both directions; the sign of the scale tells overflow from underflow.
            if (ec == std::errc::result_out_of_range)
                magnitude = number.scale > 0 ? std::numeric_limits<F>::infinity() : F(0);
        }
    }
    // Negating a zero magnitude keeps the sign, so "-0" gives negative zero.
    return number.negative ? -magnitude : magnitude;
}

// A number out of range still counts as success, since ToFloating returns an infinity or zero for
// it. Only text that fits neither the grammar nor a symbol returns false, with the result set to
// 0.
template <typename F>
bool TryParseFloating(std::string_view text, F& result, NumberStyles styles, const CultureInfo& culture) {
    ValidateFloatStyles(styles);
    ParsedNumber number;
    if (ParseNumber(text, styles, culture.NumberFormat(), number)) {
        result = ToFloating<F>(number);
        return true;
    }
    if (ParseSpecialSymbol(text, culture.NumberFormat(), result)) return true;
    result = 0;
    return false;
}

// Format and Overflow are kept apart so that ParseInteger can choose its exception;
// TryParseInteger treats them alike.
enum class IntResult { Ok, Format, Overflow };

// Hexadecimal digits with optional surrounding white space; the bits are the value.
IntResult ParseHex(std::string_view text, NumberStyles styles, int bitWidth, std::uint64_t& bits) {
    std::size_t p = 0, n = text.size();
    if (HasFlag(styles, NumberStyles::AllowLeadingWhite))
        while (p < n && IsNumberWhiteSpace(text[p])) ++p;
    std::uint64_t value = 0;
    int significant = 0;
    bool any = false;
    bool overflow = false;
    while (p < n) {
        char c = text[p];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        any = true;
        // Leading zeros do not count towards the width: for an 8-bit type "000FF" fits, while
        // "100" has three significant digits against a limit of two.
        if (significant > 0 || d != 0) {
            // Overflow is only noted here, because the rest of the text must still be checked:
            // "1FFx" is a format error, not an overflow.
            if (++significant > bitWidth / 4) overflow = true;
            value = (value << 4) | static_cast<std::uint64_t>(d);
        }
        ++p;
    }
    if (!any) return IntResult::Format;
    if (HasFlag(styles, NumberStyles::AllowTrailingWhite))
        while (p < n && IsNumberWhiteSpace(text[p])) ++p;
    while (p < n && text[p] == '\0') ++p;
    if (p != n) return IntResult::Format;
    if (overflow) return IntResult::Overflow;
    bits = value;
    return IntResult::Ok;
}

// Parses into the range [minValue, maxValue] given as signed 128-bit-free limits: the value
// is produced as a magnitude plus sign and checked against the type's limits.
template <typename T>
IntResult ParseIntegerCore(std::string_view text, NumberStyles styles, const CultureInfo& culture,
                           T& result) {
    ValidateIntegerStyles(styles);
    if (HasFlag(styles, NumberStyles::AllowHexSpecifier)) {
        std::uint64_t bits = 0;
        IntResult r = ParseHex(text, styles, static_cast<int>(sizeof(T) * 8), bits);
        // Going through the unsigned type of the same width reads the digits as a bit pattern, so
        // "FF" parsed as a signed byte gives -1.
        if (r == IntResult::Ok) result = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
        return r;
    }
    ParsedNumber number;
    if (!ParseNumber(text, styles, culture.NumberFormat(), number)) return IntResult::Format;
    // Fractional digits that are not zero do not fit an integer.
    if (number.scale < static_cast<int>(number.digits.size())) return IntResult::Overflow;
    // The largest 64-bit value has 20 digits, so a longer number cannot fit; this also bounds the
    // loop below.
    if (number.scale > 20) return IntResult::Overflow;
    std::uint64_t magnitude = 0;
    for (int i = 0; i < number.scale; ++i) {
        int d =
            i < static_cast<int>(number.digits.size()) ? number.digits[static_cast<std::size_t>(i)] - '0' : 0;
        // Tests before multiplying, since unsigned arithmetic would wrap unnoticed. With magnitude
        // 1844674407370955161 a next digit of 5 gives exactly the 64-bit maximum, while 6 is
        // refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(d)) / 10)
            return IntResult::Overflow;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(d);
    }
    if constexpr (std::is_signed_v<T>) {
        const std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (number.negative) {
            // The negative side reaches one further than the positive: 128 is valid for a signed
            // byte only with a minus. That value is mapped to min() directly because for 64 bits
            // its magnitude has no positive signed counterpart to negate.
            if (magnitude > maxPositive + 1) return IntResult::Overflow;
            result = magnitude == maxPositive + 1 ? std::numeric_limits<T>::min()
                                                  : static_cast<T>(-static_cast<std::int64_t>(magnitude));
        } else {
            if (magnitude > maxPositive) return IntResult::Overflow;
            result = static_cast<T>(magnitude);
        }
    } else {
        // "-0" is valid for unsigned types, while "-1" is an overflow, not a format error.
        if (number.negative && magnitude != 0) return IntResult::Overflow;
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return IntResult::Overflow;
        result = static_cast<T>(magnitude);
    }
    return IntResult::Ok;
}

// The final return serves UInt64, so a newly added integer type needs its own branch or it would
// report that text.
template <typename T>
const char* OverflowMessage() {
    if constexpr (std::is_same_v<T, std::int8_t>)
        return "Value was either too large or too small for a signed byte.";
    if constexpr (std::is_same_v<T, std::uint8_t>)
        return "Value was either too large or too small for an unsigned byte.";
    if constexpr (std::is_same_v<T, std::int16_t>)
        return "Value was either too large or too small for an Int16.";
    if constexpr (std::is_same_v<T, std::uint16_t>)
        return "Value was either too large or too small for a UInt16.";
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "Value was either too large or too small for an Int32.";
    if constexpr (std::is_same_v<T, std::uint32_t>)
        return "Value was either too large or too small for a UInt32.";
    if constexpr (std::is_same_v<T, std::int64_t>)
        return "Value was either too large or too small for an Int64.";
    return "Value was either too large or too small for a UInt64.";
}

constexpr const char* kFormatMessage = "Input string was not in a correct format.";

// Ok and Format leave inside the switch; only Overflow reaches the final throw.
template <typename T>
T ParseInteger(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    T result = 0;
    switch (ParseIntegerCore(text, styles, culture, result)) {
        case IntResult::Ok:
            return result;
        case IntResult::Format:
            throw FormatException(kFormatMessage);
        case IntResult::Overflow:
            break;
    }
    throw OverflowException(OverflowMessage<T>());
}

template <typename T>
bool TryParseInteger(std::string_view text, T& result, NumberStyles styles, const CultureInfo& culture) {
    T value = 0;
    if (ParseIntegerCore(text, styles, culture, value) == IntResult::Ok) {
        result = value;
        return true;
    }
    result = 0;
    return false;
}

}  // namespace

// FormatException is the only parse failure here: "1e400" has scale 401, beyond the limit in
// ToFloating, and returns infinity.
double ParseDouble(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    double result = 0;
    if (!TryParseFloating(text, result, styles, culture)) throw FormatException(kFormatMessage);
    return result;
}

// Converts the digits straight to float; going through double would round twice and could miss the
// nearest float.
float ParseFloat(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    float result = 0;
    if (!TryParseFloating(text, result, styles, culture)) throw FormatException(kFormatMessage);
    return result;
}

bool TryParseDouble(std::string_view text, double& result, NumberStyles styles, const CultureInfo& culture) {
    return TryParseFloating(text, result, styles, culture);
}

bool TryParseFloat(std::string_view text, float& result, NumberStyles styles, const CultureInfo& culture) {
    return TryParseFloating(text, result, styles, culture);
}

// Defines the throwing and non-throwing parser for one integer type. Name forms the function names
// and must agree with the declarations in the header, which also hold the default arguments.
#define ENGINE_DEFINE_INTEGER_PARSE(Name, Type)                                                \
    Type Parse##Name(std::string_view text, NumberStyles styles, const CultureInfo& culture) { \
        return ParseInteger<Type>(text, styles, culture);                                      \
    }                                                                                          \
    bool TryParse##Name(std::string_view text, Type& result, NumberStyles styles,              \
                        const CultureInfo& culture) {                                          \
        return TryParseInteger<Type>(text, result, styles, culture);                           \
    }

ENGINE_DEFINE_INTEGER_PARSE(SByte, std::int8_t)
ENGINE_DEFINE_INTEGER_PARSE(Byte, std::uint8_t)
ENGINE_DEFINE_INTEGER_PARSE(Int16, std::int16_t)
ENGINE_DEFINE_INTEGER_PARSE(UInt16, std::uint16_t)
ENGINE_DEFINE_INTEGER_PARSE(Int32, std::int32_t)
ENGINE_DEFINE_INTEGER_PARSE(UInt32, std::uint32_t)
ENGINE_DEFINE_INTEGER_PARSE(Int64, std::int64_t)
ENGINE_DEFINE_INTEGER_PARSE(UInt64, std::uint64_t)

#undef ENGINE_DEFINE_INTEGER_PARSE

}  // namespace engine
