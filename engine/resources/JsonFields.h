#pragma once
// JSON binding of visitable types (engine/core/Fields.h): reads a JSON object into a typed object and writes
// one back.
//
// Reading is strict about kinds and lenient about presence: a field missing from the JSON keeps the value the
// object already has (its default); a field of the wrong kind (a string where a number belongs, a fraction
// for an integer, a number out of the field's range) fails with FormatException naming the file and the
// field's path, e.g. "Resources/Config.json: field 'inputConfig.toolsLimits[1].type': expected an integer,
// found string". Members the type does not have are reported as a warning and skipped; members whose names
// start with '$' carry metadata (such as "$type") and are skipped silently.
//
// Field kinds: bool (true/false), integers, floats and doubles (any JSON number), enumerations (their integer
// value), std::string, std::vector and std::array of fields (JSON arrays; a std::array needs exactly its
// size), nested visitable records (JSON objects), and std::shared_ptr<T> of engine objects (the name of a
// built-in resource, loaded with Resources; null or "" for none). A type with a converter (JsonConverters.h)
// is written and read by it, wherever it sits; a type with neither a converter nor one of these forms fails
// with NotSupportedException. Records' before-store and after-load hooks run as JsonConverters.h describes.

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/resources/JsonConverters.h"

namespace engine {

namespace json_detail {

// Loads a built-in resource for a reference field (see Resources::Load); null when there is none.
std::shared_ptr<Object> LoadReferencedResource(std::string_view name);
// The resource name an object was loaded under, or "" (for writing reference fields).
std::string ReferencedResourceName(const Object* object);

template <class T>
struct IsSharedObject : std::false_type {};
template <class T>
struct IsSharedObject<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Object, T>> {
    using Element = T;
};

inline std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

}  // namespace json_detail

class JsonFieldReader {
public:
    // `file` names the source in error messages; `path` is the record's own path ("" at the top).
    JsonFieldReader(const Json& object, std::string file, std::string path = {})
        : object(object), file(std::move(file)), path(std::move(path)) {}

    // Reads `object` (a JSON object) into `target`.
    template <class T>
    requires Visitable<T>
    static void Read(const Json& object, T& target, const std::string& file, const std::string& path = {}) {
        JsonFieldReader reader(object, file, path);
        if (!object.is_object()) reader.Fail(path, "expected an object", object);
        VisitFieldsOf(target, reader);
        reader.ReportUnknownMembers();
        AfterDeserialize(target);
    }

    template <class F>
    void operator()(std::string_view name, F& field) {
        known.emplace(name);
        const auto it = object.find(name);
        if (it == object.end()) return;
        ReadValue(*it, field, json_detail::Join(path, name));
    }

    [[noreturn]] void Fail(const std::string& where, std::string_view what, const Json& found) const {
        std::string message = file + ": ";
        if (!where.empty()) message += "field '" + where + "': ";
        message += std::string(what) + ", found " + found.type_name();
        throw FormatException(message);
    }

private:
    template <class F>
    void ReadValue(const Json& j, F& field, const std::string& where) {
        if (const auto converter = JsonConverters::Find(typeid(F))) {
            if constexpr (std::is_copy_assignable_v<F> || std::is_move_assignable_v<F>) {
                std::any value = converter->read(j);
                F* typed = std::any_cast<F>(&value);
                if (typed == nullptr) Fail(where, "the converter returned a value of another type", j);
                field = std::move(*typed);
                return;
            }
        }
        if constexpr (BoolField<F>) {
            if (!j.is_boolean()) Fail(where, "expected true or false", j);
            field = j.get<bool>();
        } else if constexpr (IntegerField<F>) {
            field = ReadInteger<F>(j, where);
        } else if constexpr (EnumField<F>) {
            field = static_cast<F>(ReadInteger<std::underlying_type_t<F>>(j, where));
        } else if constexpr (FloatField<F>) {
            if (!j.is_number()) Fail(where, "expected a number", j);
            const double value = j.get<double>();
            if constexpr (std::is_same_v<F, float>) {
                if (value > std::numeric_limits<float>::max() ||
                    value < std::numeric_limits<float>::lowest()) {
                    Fail(where, "number out of range for a float", j);
                }
            }
            field = static_cast<F>(value);
        } else if constexpr (StringField<F>) {
            if (!j.is_string()) Fail(where, "expected a string", j);
            field = j.get<std::string>();
        } else if constexpr (VectorField<F>) {
            if (!j.is_array()) Fail(where, "expected an array", j);
            F values(j.size());
            for (std::size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], values[i], where + "[" + std::to_string(i) + "]");
            field = std::move(values);
        } else if constexpr (ArrayField<F>) {
            constexpr std::size_t size = IsFieldArray<F>::size;
            if (!j.is_array() || j.size() != size)
                Fail(where, "expected an array of " + std::to_string(size), j);
            for (std::size_t i = 0; i < size; ++i)
                ReadValue(j[i], field[i], where + "[" + std::to_string(i) + "]");
        } else if constexpr (json_detail::IsSharedObject<F>::value) {
            using Element = typename json_detail::IsSharedObject<F>::Element;
            if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
                field = nullptr;
                return;
            }
            if (!j.is_string()) Fail(where, "expected a resource name", j);
            const std::string& name = j.get_ref<const std::string&>();
            auto loaded = std::dynamic_pointer_cast<Element>(json_detail::LoadReferencedResource(name));
            if (!loaded) Fail(where, "no resource '" + name + "' of a matching type", j);
            field = std::move(loaded);
        } else if constexpr (RecordField<F>) {
            Read(j, field, file, where);
        } else {
            throw NotSupportedException(file + ": field '" + where + "': the type " +
                                        std::string(FullTypeName<F>()) + " has no JSON form");
        }
    }

    template <class I>
    I ReadInteger(const Json& j, const std::string& where) {
        if (j.is_number_unsigned()) {
            const auto value = j.get<std::uint64_t>();
            if (!std::in_range<I>(value)) Fail(where, "integer out of range", j);
            return static_cast<I>(value);
        }
        if (j.is_number_integer()) {
            const auto value = j.get<std::int64_t>();
            if (!std::in_range<I>(value)) Fail(where, "integer out of range", j);
            return static_cast<I>(value);
        }
        Fail(where, "expected an integer", j);
    }

    void ReportUnknownMembers() const {
        for (const auto& [key, value] : object.items()) {
            if (key.starts_with('$') || known.contains(key)) continue;
            Log::Warning(file + ": unknown field '" + json_detail::Join(path, key) + "' ignored");
        }
    }

    const Json& object;
    std::string file;
    std::string path;
    std::unordered_set<std::string> known;
};

class JsonFieldWriter {
public:
    explicit JsonFieldWriter(Json& out) : out(out) {}

    template <class T>
    requires Visitable<T>
    static Json Write(const T& source) {
        return WithBeforeSerialize(source, [](const T& value) {
            Json out = Json::object();
            JsonFieldWriter writer(out);
            VisitFieldsOf(value, writer);
            return out;
        });
    }

    template <class F>
    void operator()(std::string_view name, const F& field) {
        out[std::string(name)] = Value(field);
    }

private:
    template <class F>
    static Json Value(const F& field) {
        if (const auto converter = JsonConverters::Find(typeid(F))) return converter->write(&field);
        if constexpr (BoolField<F> || IntegerField<F> || StringField<F>) {
            return field;
        } else if constexpr (FloatField<F>) {
            return static_cast<double>(field);  // NaN and infinities come out as null
        } else if constexpr (EnumField<F>) {
            return static_cast<std::underlying_type_t<F>>(field);
        } else if constexpr (VectorField<F> || ArrayField<F>) {
            Json array = Json::array();
            for (const auto& element : field) array.push_back(Value(element));
            return array;
        } else if constexpr (json_detail::IsSharedObject<F>::value) {
            const std::string name = json_detail::ReferencedResourceName(field.get());
            return name.empty() ? Json() : Json(name);
        } else if constexpr (RecordField<F>) {
            return Write(field);
        } else {
            throw NotSupportedException("the type " + std::string(FullTypeName<F>()) + " has no JSON form");
        }
    }

    Json& out;
};

// Parses JSON text; a syntax error becomes FormatException "<file>: line L, column C: <what>".
Json ParseJsonText(std::string_view text, const std::string& file);

}  // namespace engine
