#pragma once
// One named parameter of a small set of types, kept in typed slots so the engine can store it: settings
// panels edit a parameter of any of these types through one record.
//
// The live slot is chosen by `parameterType`, which the constructors take from `typeDict` by the exact type
// of the value (a subclass of the engine's object type, or a specific enumeration, is not a key: that is a
// KeyNotFoundException). Reading `Value` of a type without a slot (Rect, Gradient…) gives an empty value and
// writing it stores nothing; writing a value of another type than the slot's is an InvalidCastException.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/serialization/SerializedType.h"

namespace Serialization {

// Stands for the enumeration base type in `typeDict` (mapped to Integer); values of a specific enumeration
// are not keys.
struct EnumBase {};

class SerializedValue {
public:
    using ObjectReference = std::shared_ptr<engine::Object>;

    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    ObjectReference objectValue;
    engine::Vector2 vector2Value;
    engine::Vector3 vector3Value;
    SerializedType parameterType{};
    std::string parameterName;

    // bool, int32, float, string, the engine object reference, Vector2, Vector3 and EnumBase.
    static const std::unordered_map<std::type_index, SerializedType>& typeDict();

    SerializedValue() = default;

    // A parameter holding `value`, typed by the exact type T.
    template <class T>
    requires(!std::is_same_v<T, std::type_index> && !std::is_same_v<T, std::type_info>)
        SerializedValue(const T& value, std::string name)
        : SerializedValue(std::type_index(typeid(T)), std::move(name)) {
        SetValue(std::any(value));
    }
    // A parameter of the given type with no value yet.
    SerializedValue(std::type_index pType, std::string name);

    void SetParameterType(std::type_index pType);

    std::any Value() const;
    void SetValue(const std::any& value);

    template <class V>
    void VisitFields(V& v) {
        v("boolValue", boolValue);
        v("intValue", intValue);
        v("floatValue", floatValue);
        v("stringValue", stringValue);
        v("objectValue", objectValue);
        v("vector2Value", vector2Value);
        v("vector3Value", vector3Value);
        v("parameterType", parameterType);
        v("parameterName", parameterName);
    }

private:
    static SerializedType Lookup(std::type_index type);
};

}  // namespace Serialization
