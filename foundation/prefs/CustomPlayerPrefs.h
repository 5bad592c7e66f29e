#pragma once
// The program's only door to the engine's preferences store (engine::PlayerPrefs): typed values on top of the
// store's integers, floats and strings, defaults for absent keys, and an optional save after each write.
//
// Stored forms: bool as the integer 1 or 0; double as its "G17" text in the current culture (its decimal
// separator); date-time as the decimal text of its 64-bit binary form (DateTime::ToBinary, local times kept
// as their UTC instant); objects as their JSON text (JsonConvert), an absent object as the empty string.
// There is no cache: every read goes to the store, every write straight into it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/DateTime.h"
#include "foundation/serialization/JsonConvert.h"

class CustomPlayerPrefs {
public:
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr engine::DateTime DEFAULT_DATE_TIME = engine::DateTime::MinValue();
    static constexpr std::int32_t DEFAULT_INT_VALUE = 0;
    static constexpr std::int32_t BOOL_TRUE_INT_VALUE = 1;
    static constexpr std::int32_t BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;

    // ---- writes: with `isSaveImmediately` the store is saved right after the write ----

    static void SetBool(std::string_view key, bool value, bool isSaveImmediately);
    static void SetInt(std::string_view key, std::int32_t value, bool isSaveImmediately);
    static void SetFloat(std::string_view key, float value, bool isSaveImmediately);
    static void SetDouble(std::string_view key, double value, bool isSaveImmediately);
    static void SetDateTime(std::string_view key, engine::DateTime value, bool isSaveImmediately);
    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately);

    // The JSON text of `value`; an empty optional or smart pointer is stored as the empty string.
    template <class T>
    static void SetObjectValue(std::string_view key, const T& value, bool saveImmediately) {
        if constexpr (IsNullable<T>) {
            if (!value) {
                SetString(key, "", saveImmediately);
                return;
            }
        }
        SetString(key, JsonConvert::SerializeObject(value), saveImmediately);
    }
    // No object: the empty string.
    static void SetObjectValue(std::string_view key, std::nullopt_t, bool saveImmediately) {
        SetString(key, "", saveImmediately);
    }

    // Enumerations are kept as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    static void SetEnumValue(std::string_view key, E value, bool isSaveImmediately) {
        SetInt(key, static_cast<std::int32_t>(value), isSaveImmediately);
    }

    // ---- reads: absent keys give the class default or the given one ----

    // True only when the stored integer is 1.
    static bool GetBool(std::string_view key);
    static bool GetBool(std::string_view key, bool defaultValue);
    static std::int32_t GetInt(std::string_view key);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static float GetFloat(std::string_view key);
    static float GetFloat(std::string_view key, float defaultValue);
    // Text that does not read as a number (in the current culture) gives the default.
    static double GetDouble(std::string_view key);
    static double GetDouble(std::string_view key, double defaultValue);
    // Text that is not an integer throws FormatException (the stored text stays as it is); a number that is
    // no valid 64-bit date form throws ArgumentException.
    static engine::DateTime GetDateTime(std::string_view key);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // With no default (none): the stored string, or none when the key is absent.
    static std::optional<std::string> GetString(std::string_view key, std::nullopt_t defaultValue);

    // None when the stored text is empty (or the key absent), else the object read from the JSON text.
    template <class T>
    static std::optional<T> GetObjectValue(std::string_view key) {
        const std::string text = GetString(key);
        if (text.empty()) return std::nullopt;
        return JsonConvert::DeserializeObject<T>(text);
    }

    template <class E>
    requires std::is_enum_v<E>
    static E GetEnumValue(std::string_view key, E defaultValue) {
        return static_cast<E>(GetInt(key, static_cast<std::int32_t>(defaultValue)));
    }

    // ---- other operations ----

    static bool HasKey(std::string_view key);
    // Removes the key, then saves the store (also when the key was absent).
    static void DeleteKey(std::string_view key);
    // Removes every key, then saves the store.
    static void DeleteAll();
    static void Save();

private:
    template <class T>
    struct Nullable : std::false_type {};
    template <class T>
    struct Nullable<std::optional<T>> : std::true_type {};
    template <class T>
    struct Nullable<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct Nullable<std::unique_ptr<T>> : std::true_type {};
    template <class T>
    static constexpr bool IsNullable = Nullable<T>::value;

    static void SaveIf(bool save);
};
