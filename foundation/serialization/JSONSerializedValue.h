#pragma once
// Any value kept as JSON text plus its full type name, rebuilt after the engine has loaded the owning object.
//
// Setting the value (never an empty one: ArgumentNullException "value") records its type name and its JSON
// text. Before the owner is stored the text is refreshed from the live value; after the owner is loaded the
// value is read back from the text, into the type that `type` names (JsonConvert::RegisterType) or, when the
// name is empty or unknown, as a plain JSON value (or a converter's value, for objects tagged "__type"). Both
// hooks run on every JSON path of the program (engine/resources/JsonConverters.h). A text that does not parse
// fails the load with FormatException.

#include <any>
#include <string>
#include <utility>

#include "foundation/serialization/JsonConvert.h"

namespace Serialization {

class JSONSerializedValue {
public:
    std::string json;
    std::string type;

    const std::any& Value() const { return _value; }

    template <class T>
    void SetValue(T value) {
        JsonConvert::RegisterType<T>();
        SetValue(std::any(std::move(value)));
    }
    // The value's type must be known by name (JsonConvert::RegisterType); NotSupportedException otherwise.
    void SetValue(std::any value);

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    template <class V>
    void VisitFields(V& v) {
        v("json", json);
        v("type", type);
    }

private:
    std::any _value;
};

}  // namespace Serialization
