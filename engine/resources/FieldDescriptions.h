#pragma once
// Descriptions of an object's fields, for code that works on fields chosen at run time (settings panels,
// field diffs): each field's name, type, FieldInfo (declaring type, markers, not-serialised flag) and typed
// access to its value as JSON, in the order the type lists its fields (base fields first).
//
//   for (const FieldDescription& field : DescribeFields<MyCodec>(tool)) { field.get(); field.set(json); }
//
// `Codec` chooses the JSON form: `Codec::Write(const F&) -> Json` and `Codec::Read(const Json&, F&)`. A field
// whose listing names no declaring type is described as declared by the visited type. The get and set
// functions point into the object: they must not outlive it.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldInfo.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeName.h"
#include "engine/resources/JsonConverters.h"

namespace engine {

struct FieldDescription {
    std::string name;
    std::type_index type = typeid(void);
    FieldInfo info;
    std::function<Json()> get;
    std::function<void(const Json&)> set;
};

namespace fields_detail {

template <class Codec>
struct Describer {
    TypeId owner;
    std::vector<FieldDescription>& out;

    template <class F>
    void operator()(std::string_view name, F& field, const FieldInfo& info) {
        FieldDescription description{std::string(name), typeid(F), info, nullptr, nullptr};
        if (!description.info.declaringType) description.info.declaringType = owner;
        using U = std::remove_const_t<F>;
        F* target = &field;
        description.get = [target] { return Json(Codec::Write(static_cast<const U&>(*target))); };
        if constexpr (!std::is_const_v<F>) {
            description.set = [target](const Json& json) { Codec::Read(json, *target); };
        }
        out.push_back(std::move(description));
    }
};

}  // namespace fields_detail

template <class Codec, class T>
requires Visitable<T> std::vector<FieldDescription> DescribeFields(T& object) {
    std::vector<FieldDescription> out;
    fields_detail::Describer<Codec> describer{TypeIdOf<T>(), out};
    VisitFieldsOf(object, describer);
    return out;
}

}  // namespace engine
