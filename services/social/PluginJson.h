#pragma once
// Reading the plug-in's JSON records on the plug-in's thread. The reader is strict about kinds and lenient
// about presence: a member missing from the text keeps the field's default, members without a field are
// ignored, and a member of the wrong kind, an enumeration value outside its names or a number that does not
// fit makes the whole record "does not parse". Nothing here throws: a parse error on the plug-in's thread
// would end in the plug-in's frames.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace vx_json {

// The text as JSON; nullopt for syntax errors.
inline std::optional<nlohmann::json> Parse(std::string_view text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

// Each reader leaves `field` alone when the member is missing and answers false for a wrong kind.
inline bool Read(const nlohmann::json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_null()) return field.clear(), true;
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
}

template <class Int>
bool ReadInteger(const nlohmann::json& object, const char* name, Int& field) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
        field = static_cast<Int>(value);
        return true;
    }
    if (!it->is_number_integer()) return false;
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) return false;
    field = static_cast<Int>(value);
    return true;
}

// An enumeration given by its number, which must be one of `count` values from 0.
template <class Enum>
bool ReadEnum(const nlohmann::json& object, const char* name, Enum& field, std::int32_t count) {
    std::int32_t value = static_cast<std::int32_t>(field);
    if (!ReadInteger(object, name, value) || value < 0 || value >= count) return false;
    field = static_cast<Enum>(value);
    return true;
}

// Milliseconds since the UTC epoch as a date-time; nullopt when outside the date-time range.
inline std::optional<engine::DateTime> FromUnixMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t ticksPerMs = 10000;
    constexpr std::int64_t minMs = -engine::DateTime::UnixEpochTicks / ticksPerMs;
    constexpr std::int64_t maxMs =
        (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / ticksPerMs;
    if (milliseconds < minMs || milliseconds > maxMs) return std::nullopt;
    return engine::DateTime(engine::DateTime::UnixEpochTicks + milliseconds * ticksPerMs,
                            engine::DateTimeKind::Utc);
}

}  // namespace vx_json
