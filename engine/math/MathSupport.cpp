/*
 * Turns floats into text for the math value types and raises their index errors. FormatTuple
 * passes each value to FormatNumber, which first has ParseFormat reduce the format to a number of
 * decimals, or -1 for the shortest text, and then writes the digits with to_chars, which ignores
 * the locale.
 */
#include "engine/math/MathSupport.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/Exceptions.h"

namespace engine::mathsupport {

namespace {

// Decimals asked for by "F<n>" / "" (>= 0), or -1 for the shortest round-trip text.
int ParseFormat(std::string_view format, int defaultDecimals) {
    if (format.empty()) return defaultDecimals;
    char kind = format[0];
    std::string_view digits = format.substr(1);
    if ((kind == 'G' || kind == 'g' || kind == 'R' || kind == 'r') && digits.empty()) return -1;
    if (kind == 'F' || kind == 'f') {
        if (digits.empty()) return 2;
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The end check rejects trailing characters, so "F2x" throws just as "F100" does.
        if (ec == std::errc() && end == digits.data() + digits.size() && n >= 0 && n <= 99) return n;
    }
    throw FormatException("Format specifier was invalid.");
}

}  // namespace

std::string FormatNumber(float value, std::string_view format, int defaultDecimals) {
    // Parsed before the NaN and infinity checks, so a bad format throws whatever the value is.
    int decimals = ParseFormat(format, defaultDecimals);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Enough for the longest case: a sign, 39 integer digits, the point and 99 decimals make 140
    // characters.
    char buffer[160];
    std::to_chars_result result = decimals < 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                               : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                               std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string FormatTuple(std::initializer_list<float> values, std::string_view format, int defaultDecimals) {
    std::string text = "(";
    bool first = true;
    for (float v : values) {
        if (!first) text += ", ";
        text += FormatNumber(v, format, defaultDecimals);
        first = false;
    }
    text += ')';
    return text;
}

void ThrowIndexOutOfRange(const char* message) {
    throw IndexOutOfRangeException(message);
}

}  // namespace engine::mathsupport
