/*
 * Keeps a live value and its stored JSON text and type name in step, through SetValue and the two
 * hooks around saving and loading.
 */
#include "foundation/serialization/JSONSerializedValue.h"

#include "engine/base/Exceptions.h"

namespace Serialization {

void JSONSerializedValue::SetValue(std::any value) {
    if (!value.has_value()) throw engine::ArgumentNullException("value");
    const auto named = engine::JsonConverters::FindNamedType(value.type());
    if (!named) {
        throw engine::NotSupportedException(
            std::string("JSONSerializedValue: the type ") + value.type().name() +
            " is not known by name; register it with JsonConvert::RegisterType");
    }
    // Writing comes before any member changes, so a converter that throws leaves the earlier text,
    // type and value in place.
    json = named->write(value).dump();
    type = named->fullName;
    _value = std::move(value);
}

void JSONSerializedValue::OnBeforeSerialize() {
    if (!_value.has_value()) return;
    if (const auto named = engine::JsonConverters::FindNamedType(_value.type()))
        json = named->write(_value).dump();
}

void JSONSerializedValue::OnAfterDeserialize() {
    // Empty text means nothing was stored; parsing it would fail the load.
    if (json.empty()) return;
    const auto named = type.empty() ? nullptr : engine::JsonConverters::FindNamedType(type);
    std::any value = JsonConvert::DeserializeObject(
        json, named ? named->type : std::type_index(typeid(JsonConvert::Json)));
    if (engine::JsonConverters::FindNamedType(value.type())) {
        // SetValue rewrites the text and type too, so an empty type takes the name of the value
        // actually read.
        SetValue(std::move(value));
    } else {
        _value = std::move(value);  // a converter's value of a type nobody named: kept as read
    }
}

}  // namespace Serialization
