#pragma once
// The program's one JSON entry point: values to JSON text and back, over nlohmann/json.
//
//   std::string text = JsonConvert::SerializeObject(record);
//   Record copy = JsonConvert::DeserializeObject<Record>(text);
//
// How a value is written, strongest first:
//   1. a converter registered for its exact type (AddConverter<T>): its JSON replaces the value, also when
//   the
//      value sits inside another one (a field, an array element). The converters live in the engine's table
//      (engine/resources/JsonConverters.h), which the data assets of Resources read through as well, and the
//      date-time, curve and key converters are registered there before first use (JSONCustomConverter.h);
//   2. the built-in forms: a JSON value itself, booleans, numbers (floats written with their shortest text,
//   0.1f as 0.1),
//      enumerations (their integer value), strings, std::optional and std::shared_ptr / std::unique_ptr (null
//      when empty; a shared engine object by its resource name, as in data assets), sequences (arrays), maps
//      with string or integer keys (objects), records that list their fields (engine/core/Fields.h: objects
//      with one member per field, in field order);
//   3. a type that nlohmann/json itself knows (its own to_json / from_json).
// A type with none of these fails at run time with NotSupportedException, so that a converter added later
// (for date-times, curves…) makes it work without changing its users.
//
// Reading is strict about kinds and lenient about presence, as the JSON readers of this kind usually are: a
// member missing from the text keeps the field's default, members the record does not have are ignored, and a
// value of the wrong kind fails with FormatException naming where it sits ("$.tooths[1].index: expected an
// integer, found string"). Syntax errors fail with FormatException too.
//
// A converter may name its type ("DateTime"): reading a JSON object without a usable target type
// (DeserializeObject(text, typeid(JsonConvert::Json))) hands an object whose "__type" member holds that name
// to the converter. Records' before-store and after-load hooks (OnBeforeSerialize, OnAfterDeserialize) run
// on this path as on the data-asset path.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeName.h"
#include "engine/resources/JsonConverters.h"
#include "engine/resources/JsonFields.h"

class JsonConvert {
public:
    // Ordered: members keep the order they were written in (field order, a converter's order).
    using Json = engine::Json;

    // A converter for one type: how its values are written and read. `typeName` (may be empty) is the name an
    // object's "__type" member carries for untyped reads.
    using Converter = engine::JsonConverter;

    // ---- the facade ----

    // The JSON text of a value (compact, no indentation).
    template <class T>
    static std::string SerializeObject(const T& value) {
        return ToJson(value).dump();
    }

    // Reads JSON text into a value of T. Throws FormatException for bad text or a value of the wrong kind.
    template <class T>
    static T DeserializeObject(std::string_view text) {
        return FromJson<T>(Parse(text));
    }

    // Reads JSON text into a value of a type known at run time: a type with a converter gives the converter's
    // result; `typeid(Json)` (no usable target type) gives a converter's result when the text is an object
    // whose "__type" names a converter, else the parsed JSON itself; a named type (RegisterType) is read by
    // its reader. Other types throw NotSupportedException.
    static std::any DeserializeObject(std::string_view text, std::type_index type);
    // The same for a JSON value already parsed.
    static std::any FromJson(const Json& json, std::type_index type);

    // Makes T known by its full type name (engine/core/TypeName.h) to readers of stored type names; the
    // fundamental types, strings and the JSON value itself (as "System.Object") are known from the start.
    template <class T>
    static void RegisterType() {
        engine::JsonConverters::AddNamedType(engine::JsonNamedType{
            std::string(engine::FullTypeName<T>()), typeid(T),
            [](const Json& json) -> std::any { return FromJson<T>(json); },
            [](const std::any& value) { return ToJson(std::any_cast<const T&>(value)); }});
    }

    // The JSON value of a value, and back (the same rules as the text forms).
    template <class T>
    static Json ToJson(const T& value);
    template <class T>
    static T FromJson(const Json& json);
    // Reads into an existing object: fields absent from `json` keep their values.
    template <class T>
    static void ReadInto(const Json& json, T& target, const std::string& path = "$");

    // The shortest decimal that reads back to `value`, as a double (0.1f gives 0.1, not 0.100000001490116).
    static double ShortestFloat(float value);

    // Parses JSON text; a syntax error becomes FormatException "JsonConvert: line L, column C: …".
    static Json Parse(std::string_view text);

    // ---- converters ----

    // Registers (or replaces) the converter of T.
    template <class T>
    static void AddConverter(std::string typeName, std::function<Json(const T&)> write,
                             std::function<T(const Json&)> read) {
        AddConverter(
            std::type_index(typeid(T)),
            Converter{std::move(typeName),
                      [w = std::move(write)](const void* value) { return w(*static_cast<const T*>(value)); },
                      [r = std::move(read)](const Json& json) -> std::any { return r(json); }});
    }
    static void AddConverter(std::type_index type, Converter converter);
    template <class T>
    static bool RemoveConverter() {
        return RemoveConverter(std::type_index(typeid(T)));
    }
    static bool RemoveConverter(std::type_index type);
    template <class T>
    static bool HasConverter() {
        return FindConverter(std::type_index(typeid(T))) != nullptr;
    }
    static std::shared_ptr<const Converter> FindConverter(std::type_index type);
    static std::shared_ptr<const Converter> FindConverter(std::string_view typeName);

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    struct IsSmartPointer : std::false_type {};
    template <class T>
    struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {
        static std::shared_ptr<T> Make() { return std::make_shared<T>(); }
    };
    template <class T>
    struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {
        static std::unique_ptr<T> Make() { return std::make_unique<T>(); }
    };

    template <class T>
    struct IsMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsMap<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

    template <class T>
    static constexpr bool IsStringLike =
        std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
        std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

    template <class T>
    static constexpr bool IsSequence = engine::VectorField<T> || engine::ArrayField<T>;

    template <class T>
    static constexpr bool HasNativeToJson = requires(Json& j, const T& v) {
        to_json(j, v);
    };
    template <class T>
    static constexpr bool HasNativeFromJson = requires(const Json& j, T& v) {
        from_json(j, v);
    };

    [[noreturn]] static void Fail(const std::string& path, std::string_view expected, const Json& found);
    [[noreturn]] static void NoForm(std::string_view typeName);

    template <class T>
    static Json BuiltInToJson(const T& value);
    template <class T>
    static void BuiltInReadInto(const Json& json, T& target, const std::string& path);
    template <class I>
    static I ReadInteger(const Json& json, const std::string& path);

    template <class K>
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else {
            static_assert(std::is_integral_v<K>, "JSON object keys are strings or integers");
            return std::to_string(key);
        }
    }
    template <class K>
    static K ParseKey(const std::string& text, const std::string& path) {
        if constexpr (std::is_same_v<K, std::string>) {
            return text;
        } else {
            return ReadInteger<K>(Json::parse(text, nullptr, false), path);
        }
    }

    // Visitors over a record's fields.
    struct FieldWriter {
        Json& out;
        template <class F>
        void operator()(std::string_view name, const F& field) {
            out[std::string(name)] = ToJson(field);
        }
    };
    struct FieldReader {
        const Json& in;
        const std::string& path;
        template <class F>
        void operator()(std::string_view name, F& field) {
            const auto it = in.find(name);
            if (it != in.end()) ReadInto(*it, field, path + "." + std::string(name));
        }
    };
};

// ---- templates ----

template <class T>
JsonConvert::Json JsonConvert::ToJson(const T& value) {
    if (const auto converter = FindConverter(std::type_index(typeid(T)))) return converter->write(&value);
    return BuiltInToJson(value);
}

template <class T>
JsonConvert::Json JsonConvert::BuiltInToJson(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_array_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        return std::string(value);
    } else if constexpr (IsStringLike<T>) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) return Json();
        }
        return std::string(value);
    } else if constexpr (engine::json_detail::IsSharedObject<T>::value) {
        // An engine object is referred to by its resource name, as data assets refer to it.
        const std::string name = engine::json_detail::ReferencedResourceName(value.get());
        return name.empty() ? Json() : Json(name);
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value) {
        return value ? ToJson(*value) : Json();
    } else if constexpr (IsMap<T>::value) {
        Json out = Json::object();
        for (const auto& [key, element] : value) out[KeyText(key)] = ToJson(element);
        return out;
    } else if constexpr (IsSequence<T>) {
        Json out = Json::array();
        for (const auto& element : value) out.push_back(ToJson(element));
        return out;
    } else if constexpr (engine::Visitable<T>) {
        return engine::WithBeforeSerialize(value, [](const T& record) {
            Json out = Json::object();
            FieldWriter writer{out};
            engine::VisitFieldsOf(record, writer);
            return out;
        });
    } else if constexpr (HasNativeToJson<T>) {
        Json out;
        to_json(out, value);
        return out;
    } else {
        NoForm(engine::FullTypeName<T>());
    }
}

template <class T>
T JsonConvert::FromJson(const Json& json) {
    static_assert(std::is_default_constructible_v<T>, "JsonConvert reads into default-constructed values");
    T value{};
    ReadInto(json, value);
    return value;
}

template <class T>
void JsonConvert::ReadInto(const Json& json, T& target, const std::string& path) {
    if (const auto converter = FindConverter(std::type_index(typeid(T)))) {
        if constexpr (std::is_copy_assignable_v<T> || std::is_move_assignable_v<T>) {
            std::any value = converter->read(json);
            T* typed = std::any_cast<T>(&value);
            if (typed == nullptr) {
                throw engine::InvalidCastException("JsonConvert: the converter of " +
                                                   std::string(engine::FullTypeName<T>()) +
                                                   " returned a value of another type");
            }
            target = std::move(*typed);
            return;
        } else {
            NoForm(engine::FullTypeName<T>());
        }
    }
    BuiltInReadInto(json, target, path);
}

template <class T>
void JsonConvert::BuiltInReadInto(const Json& json, T& target, const std::string& path) {
    if constexpr (std::is_same_v<T, Json>) {
        (void)path;
        target = json;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Fail(path, "expected true or false", json);
        target = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        target = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, path));
    } else if constexpr (std::is_integral_v<T>) {
        target = ReadInteger<T>(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) Fail(path, "expected a number", json);
        const double value = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (value > std::numeric_limits<float>::max() || value < std::numeric_limits<float>::lowest()) {
                Fail(path, "number out of range for a float", json);
            }
        }
        target = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_null()) {
            target.clear();
        } else {
            if (!json.is_string()) Fail(path, "expected a string", json);
            target = json.get<std::string>();
        }
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            target.reset();
        } else {
            typename T::value_type value{};
            ReadInto(json, value, path);
            target = std::move(value);
        }
    } else if constexpr (engine::json_detail::IsSharedObject<T>::value) {
        using Element = typename engine::json_detail::IsSharedObject<T>::Element;
        if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) {
            target = nullptr;
        } else {
            if (!json.is_string()) Fail(path, "expected a resource name", json);
            auto loaded = std::dynamic_pointer_cast<Element>(
                engine::json_detail::LoadReferencedResource(json.get_ref<const std::string&>()));
            if (!loaded) Fail(path, "no resource of a matching type by that name", json);
            target = std::move(loaded);
        }
    } else if constexpr (IsSmartPointer<T>::value) {
        if (json.is_null()) {
            target.reset();
        } else {
            T value = IsSmartPointer<T>::Make();
            ReadInto(json, *value, path);
            target = std::move(value);
        }
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object()) Fail(path, "expected an object", json);
        T values;
        for (const auto& [key, element] : json.items()) {
            typename T::mapped_type value{};
            ReadInto(element, value, path + "." + key);
            values.emplace(ParseKey<typename T::key_type>(key, path + "." + key), std::move(value));
        }
        target = std::move(values);
    } else if constexpr (engine::VectorField<T>) {
        if (!json.is_array()) Fail(path, "expected an array", json);
        T values(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            ReadInto(json[i], values[i], path + "[" + std::to_string(i) + "]");
        target = std::move(values);
    } else if constexpr (engine::ArrayField<T>) {
        constexpr std::size_t size = engine::IsFieldArray<T>::size;
        if (!json.is_array() || json.size() != size)
            Fail(path, "expected an array of " + std::to_string(size), json);
        for (std::size_t i = 0; i < size; ++i)
            ReadInto(json[i], target[i], path + "[" + std::to_string(i) + "]");
    } else if constexpr (engine::Visitable<T>) {
        if (!json.is_object()) Fail(path, "expected an object", json);
        FieldReader reader{json, path};
        engine::VisitFieldsOf(target, reader);
        engine::AfterDeserialize(target);
    } else if constexpr (HasNativeFromJson<T>) {
        try {
            from_json(json, target);
        } catch (const nlohmann::json::exception& e) {
            throw engine::FormatException(path + ": " + e.what());
        }
    } else {
        (void)json;
        (void)target;
        (void)path;
        NoForm(engine::FullTypeName<T>());
    }
}

template <class I>
I JsonConvert::ReadInteger(const Json& json, const std::string& path) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (!std::in_range<I>(value)) Fail(path, "integer out of range", json);
        return static_cast<I>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<I>(value)) Fail(path, "integer out of range", json);
        return static_cast<I>(value);
    }
    Fail(path, "expected an integer", json);
}
