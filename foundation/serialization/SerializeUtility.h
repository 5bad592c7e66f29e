#pragma once
// Field-level access to objects that list their fields (engine/core/Fields.h): finding a field by name
// through the base types, collecting the fields that carry a marker, and recording which marked fields of an
// object differ from a reference object.
//
// "Deep fields" are the fields of the object's own type and then of each base type, in that order (a listing
// visits its base first; the declaring type in each field's FieldInfo puts them back in this order). Values
// are handled as their JsonConvert JSON, so a comparison is a comparison of JSON texts. FindFields over a
// type whose base types repeat a field name fails with ArgumentException on the duplicate.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/resources/FieldDescriptions.h"
#include "foundation/serialization/JsonConvert.h"
#include "foundation/serialization/SerializedField.h"

namespace Serialization {

class SerializeUtility {
public:
    using Json = JsonConvert::Json;
    // Field name to current value, in field order.
    using FieldValues = std::vector<std::pair<std::string, Json>>;

    // Reads and writes field values with JsonConvert's forms.
    struct Codec {
        template <class F>
        static Json Write(const F& value) {
            return JsonConvert::ToJson(value);
        }
        template <class F>
        static void Read(const Json& json, F& field) {
            JsonConvert::ReadInto(json, field);
        }
    };

    // The field `name`, looked for on the object's own type first and then on each base type; none when
    // absent.
    template <class T>
    static std::optional<engine::FieldDescription> GetDeepField(T& object, std::string_view name) {
        for (engine::FieldDescription& field : Ordered(engine::DescribeFields<Codec>(object))) {
            if (field.name == name) return std::move(field);
        }
        return std::nullopt;
    }

    // Every field of the object's type and then of each base type, without the not-serialised ones.
    template <class T>
    static std::vector<engine::FieldDescription> GetDeepFields(T& object) {
        std::vector<engine::FieldDescription> fields;
        for (engine::FieldDescription& field : Ordered(engine::DescribeFields<Codec>(object))) {
            if (!field.info.notSerialized) fields.push_back(std::move(field));
        }
        return fields;
    }

    // Every deep field carrying the marker M (or one derived from it), by name. `void` (no marker) gives
    // none.
    template <class M, class T>
    static FieldValues FindFields(T& target) {
        FieldValues values;
        if constexpr (!std::is_void_v<M>) {
            for (const engine::FieldDescription& field : GetDeepFields(target)) {
                for (const auto& [name, value] : values) {
                    if (name == field.name) ThrowDuplicate(name);
                }
                if (field.info.template Has<M>()) values.emplace_back(field.name, field.get());
            }
        }
        return values;
    }

    // The fields marked with M whose JSON text in `instance` differs from that in `original`, each logged as
    // "name : value".
    template <class M, class T>
    static std::vector<SerializedField> DiffFields(T& original, T& instance) {
        return Diff(FindFields<M>(instance), FindFields<M>(original));
    }

private:
    static std::vector<engine::FieldDescription> Ordered(std::vector<engine::FieldDescription> fields);
    [[noreturn]] static void ThrowDuplicate(const std::string& name);
    static std::vector<SerializedField> Diff(const FieldValues& current, const FieldValues& reference);
};

}  // namespace Serialization

namespace Serialization {

template <class T>
void SerializedField::ApplyValue(T* obj) const {
    if (obj == nullptr) return;
    const auto target = SerializeUtility::GetDeepField(*obj, field);
    if (!target || !target->set) return;
    const JsonConvert::Json value = JsonConvert::Parse(jsonValue);
    if (value.is_null()) return;
    target->set(value);
}

}  // namespace Serialization
