#pragma once
// A value of the saved-game store and its conversions. A value is stored in its own kind (what a Set… wrote,
// or what the JSON text gave on load: 64-bit integers and doubles for numbers, date-times for texts in the
// date-time form, JSON for lists and objects).
//
// Reading as another kind follows the general value conversion: numbers convert between kinds (a double to
// an integer rounds to the nearest, ties to even), a boolean is 1 or 0, any plain value gives its text as a
// string. A conversion that overflows throws OverflowException, one that is impossible (a date-time as a
// number) InvalidCastException; a string asked as a number or date-time, a list or an object give nullopt,
// which the store answers with the caller's default.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "engine/base/DateTime.h"

using VxSavedGameValue = std::variant<bool, std::int32_t, float, double, engine::DateTime, std::string,
                                      std::int64_t, nlohmann::json>;

namespace vx_saved {

std::optional<bool> ToBool(const VxSavedGameValue& value);
std::optional<std::int32_t> ToInt(const VxSavedGameValue& value);
std::optional<float> ToFloat(const VxSavedGameValue& value);
std::optional<double> ToDouble(const VxSavedGameValue& value);
std::optional<engine::DateTime> ToDateTime(const VxSavedGameValue& value);
std::optional<std::string> ToString(const VxSavedGameValue& value);

// The server form: one JSON member per value, date-times in the date-time form.
nlohmann::json ToJson(const VxSavedGameValue& value);
VxSavedGameValue FromJson(const nlohmann::json& json);

// The date-time form inside the JSON text: ISO 8601 with seven fraction digits and the kind's designator,
// which reads back to the same instant and kind.
std::string DateTimeToText(const engine::DateTime& value);
std::optional<engine::DateTime> DateTimeFromText(const std::string& text);

}  // namespace vx_saved
