#pragma once
// The converters and hooks that every JSON path of the program applies: the data assets that Resources
// decodes (JsonFields.h) and the values that the foundation's JsonConvert writes and reads. Keeping them
// here, under both, is what makes the two paths one mechanism: a converter registered once changes both.
//
//   - Converters by type: a type with a converter is written as the converter's JSON and read back by it,
//     wherever it sits (a field, an array element). A converter may carry a type name ("DateTime"), which an
//     object's "__type" member names for reads without a usable target type.
//   - Named types: full type names ("System.Int32") mapped to a reader and a writer, for values whose type is
//     only known by its stored name.
//   - Hooks: a record with `void OnBeforeSerialize()` has it called on a copy before it is written; one with
//     `void OnAfterDeserialize()` has it called once its fields are read.
//
// The tables may be read from any thread; registering is meant for start-up (and for tests).

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"

namespace engine {

// The program's JSON value: members keep the order they were written in.
using Json = nlohmann::ordered_json;

// A JSON value read without a target type stands for "any object".
template <>
struct TypeNameTraits<Json> {
    static constexpr std::string_view fullName = "System.Object";
};

struct JsonConverter {
    std::string typeName;
    std::function<Json(const void* value)> write;
    std::function<std::any(const Json& json)> read;
};

struct JsonNamedType {
    std::string fullName;
    std::type_index type = typeid(void);
    std::function<std::any(const Json& json)> read;
    std::function<Json(const std::any& value)> write;
};

class JsonConverters {
public:
    // Registers or replaces the converter of `type`. Throws ArgumentException without a writer or a reader.
    static void Add(std::type_index type, JsonConverter converter);
    static bool Remove(std::type_index type);
    // Null when none is registered. The converter stays usable while the caller holds it.
    static std::shared_ptr<const JsonConverter> Find(std::type_index type);
    static std::shared_ptr<const JsonConverter> Find(std::string_view typeName);
    // The types that have converters, in registration order.
    static std::vector<std::type_index> Types();

    // Registers or replaces a named type (by full name and by type).
    static void AddNamedType(JsonNamedType type);
    static std::shared_ptr<const JsonNamedType> FindNamedType(std::string_view fullName);
    static std::shared_ptr<const JsonNamedType> FindNamedType(std::type_index type);
};

template <class T>
concept HasBeforeSerialize = requires(T& value) {
    value.OnBeforeSerialize();
};
template <class T>
concept HasAfterDeserialize = requires(T& value) {
    value.OnAfterDeserialize();
};

// Calls the after-load hook of `value` when its type has one.
template <class T>
void AfterDeserialize(T& value) {
    if constexpr (HasAfterDeserialize<T>) value.OnAfterDeserialize();
}

// Writes `value` with `write(const T&)`, after the before-store hook has run on a copy when T has one.
template <class T, class W>
Json WithBeforeSerialize(const T& value, W&& write) {
    if constexpr (HasBeforeSerialize<T>) {
        T copy = value;
        copy.OnBeforeSerialize();
        return write(static_cast<const T&>(copy));
    } else {
        return write(value);
    }
}

}  // namespace engine
