/*
 * Converts stored values between kinds and to and from JSON. Number readers first refuse
 * date-times by throwing, then go through one widening to double, where strings, lists and objects
 * give nullopt. JSON does not record the exact kind, so a value can come back from a round trip in
 * another one: an int32 returns as an int64 and a float as a double. The readers accept these, so
 * callers need not know whether a value was set locally or loaded.
 */
#include "services/social/VxSavedGameValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"

namespace vx_saved {
namespace {

// Joins several lambdas into one visitor by inheriting the call operator of each.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the visitor be written as Overloaded{...} with the lambda types deduced.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A plain value as a double, or nullopt when it is not a number or boolean.
std::optional<double> Numeric(const VxSavedGameValue& value) {
    // The exact parameter type wins over the const auto& fallback, so that one receives only
    // date-times, strings and JSON. An int64 beyond 2^53 may lose its lowest digits here.
    return std::visit(Overloaded{[](bool b) -> std::optional<double> { return b ? 1.0 : 0.0; },
                                 [](std::int32_t i) -> std::optional<double> { return double(i); },
                                 [](float f) -> std::optional<double> { return double(f); },
                                 [](double d) -> std::optional<double> { return d; },
                                 [](std::int64_t i) -> std::optional<double> { return double(i); },
                                 [](const auto&) -> std::optional<double> { return std::nullopt; }},
                      value);
}

// Must run before Numeric, which would turn a date-time into nullopt and so into the caller's
// default instead of an error.
void ThrowIfDateTime(const VxSavedGameValue& value) {
    if (std::holds_alternative<engine::DateTime>(value))
        throw engine::InvalidCastException("Invalid cast from 'DateTime' to a number.");
}

template <class Number>
std::string ShortestText(Number n) {
    // Handled by hand because to_chars would write these as nan and inf.
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<bool> ToBool(const VxSavedGameValue& value) {
    ThrowIfDateTime(value);
    auto n = Numeric(value);
    if (!n) return std::nullopt;
    // Any nonzero number is true, so 0.5 is true even though ToInt gives 0 for it; NaN is true as
    // well.
    return *n != 0.0;
}

std::optional<std::int32_t> ToInt(const VxSavedGameValue& value) {
    ThrowIfDateTime(value);
    // An int64 is range-checked as an integer and needs no rounding.
    if (auto* i = std::get_if<std::int64_t>(&value)) {
        if (*i < std::numeric_limits<std::int32_t>::min() || *i > std::numeric_limits<std::int32_t>::max())
            throw engine::OverflowException("Value was either too large or too small for an Int32.");
        return static_cast<std::int32_t>(*i);
    }
    auto n = Numeric(value);
    if (!n) return std::nullopt;
    // 2.5 becomes 2 and 3.5 becomes 4.
    double rounded = std::nearbyint(*n);  // the default rounding mode: to nearest, ties to even
    // Written as a negated range test so that NaN, for which every comparison is false, throws
    // too. The test follows the rounding: 2147483647.4 fits, 2147483647.5 rounds up to 2147483648
    // and throws.
    if (!(rounded >= double(std::numeric_limits<std::int32_t>::min()) &&
          rounded <= double(std::numeric_limits<std::int32_t>::max())))
        throw engine::OverflowException("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(rounded);
}

std::optional<float> ToFloat(const VxSavedGameValue& value) {
    ThrowIfDateTime(value);
    auto n = Numeric(value);
    if (!n) return std::nullopt;
    return static_cast<float>(*n);
}

std::optional<double> ToDouble(const VxSavedGameValue& value) {
    ThrowIfDateTime(value);
    if (auto* f = std::get_if<float>(&value)) return double(*f);
    return Numeric(value);
}

std::optional<engine::DateTime> ToDateTime(const VxSavedGameValue& value) {
    if (auto* d = std::get_if<engine::DateTime>(&value)) return *d;
    // Booleans and numbers throw, while a string, list or object falls through to nullopt.
    if (Numeric(value)) throw engine::InvalidCastException("Invalid cast to 'DateTime'.");
    return std::nullopt;
}

std::optional<std::string> ToString(const VxSavedGameValue& value) {
    return std::visit(
        Overloaded{[](bool b) -> std::optional<std::string> { return b ? "True" : "False"; },
                   [](std::int32_t i) -> std::optional<std::string> { return std::to_string(i); },
                   [](std::int64_t i) -> std::optional<std::string> { return std::to_string(i); },
                   [](float f) -> std::optional<std::string> { return ShortestText(f); },
                   [](double d) -> std::optional<std::string> { return ShortestText(d); },
                   [](const engine::DateTime& d) -> std::optional<std::string> {
                       return d.ToString("", engine::CultureInfo::Invariant());
                   },
                   [](const std::string& s) -> std::optional<std::string> { return s; },
                   [](const nlohmann::json&) -> std::optional<std::string> { return std::nullopt; }},
        value);
}

nlohmann::json ToJson(const VxSavedGameValue& value) {
    return std::visit(
        Overloaded{[](float f) -> nlohmann::json {
                       // The float's own shortest text, so 0.1f is written as 0.1.
                       if (!std::isfinite(f)) return nullptr;
                       // Plain widening to double would write 0.10000000149011612 for 0.1f.
                       return std::stod(ShortestText(f));
                   },
                   [](double d) -> nlohmann::json {
                       // JSON has no NaN or infinity. The null written instead loads as a JSON
                       // value, for which the readers give nullopt.
                       if (!std::isfinite(d)) return nullptr;
                       return d;
                   },
                   [](const engine::DateTime& d) -> nlohmann::json { return DateTimeToText(d); },
                   [](const auto& v) -> nlohmann::json { return v; }},
        value);
}

VxSavedGameValue FromJson(const nlohmann::json& json) {
    if (json.is_boolean()) return json.get<bool>();
    // Tested before is_number_integer, which is also true for unsigned numbers. A value above the
    // int64 maximum, such as 9223372036854775808, becomes a double instead of wrapping to a
    // negative.
    if (json.is_number_unsigned()) {
        auto u = json.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return double(u);
        return static_cast<std::int64_t>(u);
    }
    if (json.is_number_integer()) return json.get<std::int64_t>();
    if (json.is_number_float()) return json.get<double>();
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (auto date = DateTimeFromText(text)) return *date;
        return text;
    }
    return json;
}

std::string DateTimeToText(const engine::DateTime& value) {
    return value.ToString("O", engine::CultureInfo::Invariant());
}

// The shortest text let through has 19 characters, the length of 2024-01-02T03:04:05. Testing the
// size first also keeps the indexed characters inside the text; the exact parse then decides.
std::optional<engine::DateTime> DateTimeFromText(const std::string& text) {
    // Only texts that look like the form are tried, so ordinary strings stay strings.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T') return std::nullopt;
    engine::DateTime result;
    if (!engine::DateTime::TryParseExact(text, "O", result, engine::CultureInfo::Invariant(),
                                         engine::DateTimeStyles::RoundtripKind))
        return std::nullopt;
    return result;
}

}  // namespace vx_saved
