/*
 * Typed access to the preferences store, built in layers: bools pass through the integer calls,
 * doubles and date-times through the string calls, and those reach the store. Writes end in
 * SaveIf, which saves just on request, while the two delete calls save unconditionally. Number and
 * date text is written and read with the current culture, so both sides must keep using the same
 * formats.
 */
#include "foundation/prefs/CustomPlayerPrefs.h"

#include "engine/base/Culture.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Parse.h"
#include "engine/prefs/PlayerPrefs.h"

#include <variant>

using engine::PlayerPrefs;

void CustomPlayerPrefs::SaveIf(bool save) {
    if (save) PlayerPrefs::Save();
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

void CustomPlayerPrefs::SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately) {
    PlayerPrefs::SetInt(key, value);
    SaveIf(isSaveImmediately);
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    PlayerPrefs::SetFloat(key, value);
    SaveIf(isSaveImmediately);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    // Seventeen significant digits are enough to restore the exact double. The separator follows
    // the culture: 1.5 is stored as "1,5" where the comma is the decimal sign, and GetDouble must
    // parse it under the same convention.
    SetString(key, engine::ToString(value, DOUBLE_FORMAT_SPECIFIER, engine::CultureInfo::Current()),
              isSaveImmediately);
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, engine::DateTime value, bool isSaveImmediately) {
    // "D": every digit (the decimal text of the number), with the culture's negative sign.
    SetString(key, engine::ToString(value.ToBinary(), "D", engine::CultureInfo::Current()),
              isSaveImmediately);
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    PlayerPrefs::SetString(key, value);
    SaveIf(isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key) {
    return GetInt(key) == BOOL_TRUE_INT_VALUE;
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    // The default stands in for an absent key and does not repair odd values: a stored 2 reads as
    // false even when defaultValue is true.
    return GetInt(key, defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE) == BOOL_TRUE_INT_VALUE;
}

std::int32_t CustomPlayerPrefs::GetInt(std::string_view key) {
    return GetInt(key, DEFAULT_INT_VALUE);
}

std::int32_t CustomPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

float CustomPlayerPrefs::GetFloat(std::string_view key) {
    return GetFloat(key, DEFAULT_FLOAT_VALUE);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

double CustomPlayerPrefs::GetDouble(std::string_view key) {
    return GetDouble(key, DEFAULT_DOUBLE_VALUE);
}

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    double value = 0.0;
    // Unreadable text falls back to the default instead of throwing, so callers of GetDouble need
    // no handler for it.
    if (!engine::TryParseDouble(text, value, engine::kFloatStyles, engine::CultureInfo::Current())) {
        return defaultValue;
    }
    return value;
}

engine::DateTime CustomPlayerPrefs::GetDateTime(std::string_view key) {
    return GetDateTime(key, DEFAULT_DATE_TIME);
}

engine::DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    // Here defaultValue covers empty text alone; a failed parse leaves as an exception, unlike in
    // GetDouble.
    const std::int64_t binary =
        engine::ParseInt64(text, engine::NumberStyles::Integer, engine::CultureInfo::Current());
    return engine::DateTime::FromBinary(binary);
}

std::string CustomPlayerPrefs::GetString(std::string_view key) {
    return GetString(key, DEFAULT_STRING);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

// Asks the store directly instead of going through the overloads with a default, so a stored empty
// string stays distinct from an absent key.
std::optional<std::string> CustomPlayerPrefs::GetString(std::string_view key, std::nullopt_t) {
    // A key that holds another kind reads as absent, as the store's own typed reads do.
    const auto stored = PlayerPrefs::Store().Find(key);
    // The kind must be checked before std::get, which throws when the variant holds another type.
    if (!stored || !std::holds_alternative<std::string>(*stored)) return std::nullopt;
    return std::get<std::string>(*stored);
}

bool CustomPlayerPrefs::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(key);
}

void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
    // Saved at once, which also writes out earlier changes made without isSaveImmediately.
    PlayerPrefs::Save();
}

void CustomPlayerPrefs::DeleteAll() {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
}

void CustomPlayerPrefs::Save() {
    PlayerPrefs::Save();
}
