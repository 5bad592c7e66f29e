#pragma once
// One field of an object recorded as its name and its JSON text (see SerializeUtility::DiffFields), and
// written back with ApplyValue.

#include <string>

namespace Serialization {

class SerializedField {
public:
    std::string field;
    std::string jsonValue;

    // Writes `jsonValue` into the deep field named `field` of `obj`, read with that field's type as target.
    // Nothing happens without an object, without such a field, or when the text is JSON null. A text that
    // does not read as the field's type fails with FormatException and leaves the field as it was.
    template <class T>
    void ApplyValue(T* obj) const;

    template <class V>
    void VisitFields(V& v) {
        v("field", field);
        v("jsonValue", jsonValue);
    }
};

}  // namespace Serialization

// ApplyValue is defined with SerializeUtility, which it uses.
#include "foundation/serialization/SerializeUtility.h"
