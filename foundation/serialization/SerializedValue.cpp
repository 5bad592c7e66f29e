/*
 * Maps a C++ type to a slot tag and moves std::any values in and out of the slot that tag selects.
 * Constructors and SetParameterType get the tag through Lookup; Value and SetValue then switch on
 * it. The tag must therefore be set before a value is written. The slots are separate members, so
 * changing the tag neither clears nor converts what they hold.
 */
#include "foundation/serialization/SerializedValue.h"

#include "engine/base/Exceptions.h"

namespace Serialization {

namespace {

template <class T>
void Store(const std::any& value, T& slot) {
    // The pointer form of any_cast gives null on a type mismatch or an empty any instead of
    // throwing bad_any_cast. It never converts: for a float slot 1.5f is stored, but the double
    // 1.5 is refused. The slot is untouched on failure.
    const T* typed = std::any_cast<T>(&value);
    if (typed == nullptr) {
        throw engine::InvalidCastException("SerializedValue: the value is not of the parameter's type");
    }
    slot = *typed;
}

}  // namespace

// Built on the first call and shared afterwards. A parameter typed by EnumBase uses intValue, so
// its value must be passed as std::int32_t.
const std::unordered_map<std::type_index, SerializedType>& SerializedValue::typeDict() {
    static const std::unordered_map<std::type_index, SerializedType> table = {
        {typeid(bool), SerializedType::Boolean},
        {typeid(std::int32_t), SerializedType::Integer},
        {typeid(float), SerializedType::Float},
        {typeid(std::string), SerializedType::String},
        {typeid(ObjectReference), SerializedType::ObjectReference},
        {typeid(engine::Vector2), SerializedType::Vector2},
        {typeid(engine::Vector3), SerializedType::Vector3},
        {typeid(EnumBase), SerializedType::Integer},
    };
    return table;
}

SerializedType SerializedValue::Lookup(std::type_index type) {
    const auto& table = typeDict();
    const auto it = table.find(type);
    if (it == table.end()) {
        throw engine::KeyNotFoundException(std::string("The given key '") + type.name() +
                                           "' was not present in the dictionary.");
    }
    return it->second;
}

SerializedValue::SerializedValue(std::type_index pType, std::string name)
    : parameterType(Lookup(pType)), parameterName(std::move(name)) {}

void SerializedValue::SetParameterType(std::type_index pType) {
    // Lookup throws before the assignment, so an unknown type leaves the previous tag in place.
    parameterType = Lookup(pType);
}

std::any SerializedValue::Value() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return boolValue;
        case SerializedType::Integer:
            return intValue;
        case SerializedType::Float:
            return floatValue;
        case SerializedType::String:
            return stringValue;
        case SerializedType::ObjectReference:
            return objectValue;
        case SerializedType::Vector2:
            return vector2Value;
        case SerializedType::Vector3:
            return vector3Value;
        // Also reached by a default-constructed object, whose tag is 0.
        default:
            return {};
    }
}

void SerializedValue::SetValue(const std::any& value) {
    switch (parameterType) {
        case SerializedType::Boolean:
            Store(value, boolValue);
            break;
        case SerializedType::Integer:
            Store(value, intValue);
            break;
        case SerializedType::Float:
            Store(value, floatValue);
            break;
        case SerializedType::String:
            Store(value, stringValue);
            break;
        case SerializedType::ObjectReference:
            Store(value, objectValue);
            break;
        case SerializedType::Vector2:
            Store(value, vector2Value);
            break;
        case SerializedType::Vector3:
            Store(value, vector3Value);
            break;
        default:
            break;
    }
}

}  // namespace Serialization
