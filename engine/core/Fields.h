#pragma once
// Field visiting: one per-type list of fields that data-asset decoding, field listings and comparisons share.
//
// A type lists its fields, in declaration order, with a member template
//
//   template <class V> void VisitFields(V& v) { v("pullTime", pullTime); v("inputConfig", inputConfig); }
//
// or with a free function found by argument-dependent lookup, for types that cannot be changed:
//
//   template <class V> void VisitFields(V& v, ToolLimits& limits) { v("type", limits.type); ... }
//
// A derived type visits its base's fields first (`Base::VisitFields(v);`). A visitor is any object callable
// as `visitor(std::string_view name, Field& field)` for every field type it meets; the traits below let one
// generic visitor sort fields into kinds: booleans, integers, floating-point numbers, enumerations, strings,
// vectors and fixed arrays of fields, and nested visitable records (the engine's Vector2/3/4, Quaternion and
// Color are records of their components).
//
// Visiting a const object: VisitFieldsOf(const T&, v) hands the visitor const references.
//
// A listing may add a third argument, a FieldInfo (engine/core/FieldInfo.h): declaring type, markers and the
// not-serialised flag. VisitFieldsOf passes it on to visitors that take (name, field, info); visitors that
// take only (name, field) keep working and simply never see not-serialised fields.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// ---- the engine's maths types, as records ----

template <class V, class T>
requires std::is_same_v<std::remove_const_t<T>, Vector2>
void VisitFields(V& v, T& value) {
    v("x", value.x);
    v("y", value.y);
}

template <class V, class T>
requires std::is_same_v<std::remove_const_t<T>, Vector3>
void VisitFields(V& v, T& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
}

template <class V, class T>
requires std::is_same_v<std::remove_const_t<T>, Vector4> || std::is_same_v<std::remove_const_t<T>, Quaternion>
void VisitFields(V& v, T& value) {
    v("x", value.x);
    v("y", value.y);
    v("z", value.z);
    v("w", value.w);
}

template <class V, class T>
requires std::is_same_v<std::remove_const_t<T>, Color>
void VisitFields(V& v, T& value) {
    v("r", value.r);
    v("g", value.g);
    v("b", value.b);
    v("a", value.a);
}

namespace fields_detail {

// Accepts any field; only used to ask whether a type can be visited at all.
struct AnyFieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
    template <class F>
    void operator()(std::string_view, F&, const FieldInfo&) {}
};

template <class T, class V>
concept HasMemberVisit = requires(T& object, V& visitor) {
    object.template VisitFields<V>(visitor);
};

template <class T, class V>
concept HasFreeVisit = requires(T& object, V& visitor) {
    VisitFields(visitor, object);
};

// What a listing calls: hands fields to the visitor, const when the visited object is const, with the field's
// FieldInfo when the visitor takes one and without not-serialised fields when it does not.
template <class V, bool AsConst>
struct DescribedView {
    V& inner;

    template <class F>
    using Ref = std::conditional_t<AsConst, const F&, F&>;
    template <class F>
    static constexpr bool kTakesInfo = requires(V& v, Ref<F> f, const FieldInfo& info) {
        v(std::string_view(), f, info);
    };

    template <class F>
    void operator()(std::string_view name, F& field) {
        static const FieldInfo none;
        (*this)(name, field, none);
    }
    template <class F>
    void operator()(std::string_view name, F& field, const FieldInfo& info) {
        Ref<F> ref = field;
        if constexpr (kTakesInfo<F>) {
            inner(name, ref, info);
        } else {
            if (!info.notSerialized) inner(name, ref);
        }
    }
};

struct NameCollector {
    std::vector<std::string> names;
    template <class F>
    void operator()(std::string_view name, F&) {
        names.emplace_back(name);
    }
};

}  // namespace fields_detail

// Whether T lists its fields (member or free VisitFields).
template <class T>
concept Visitable = fields_detail::HasMemberVisit<std::remove_const_t<T>, fields_detail::AnyFieldProbe> ||
    fields_detail::HasFreeVisit<std::remove_const_t<T>, fields_detail::AnyFieldProbe>;

// Calls `visitor(name, field)` (or `visitor(name, field, info)`) for every field of `object`, in the type's
// order.
template <class T, class V>
requires Visitable<T>
void VisitFieldsOf(T& object, V& visitor) {
    using U = std::remove_const_t<T>;
    using View = fields_detail::DescribedView<V, std::is_const_v<T>>;
    View view{visitor};
    U& target = const_cast<U&>(object);
    if constexpr (fields_detail::HasMemberVisit<U, View>) {
        target.template VisitFields<View>(view);
    } else {
        VisitFields(view, target);
    }
}

// ---- kinds of fields ----

template <class T>
struct IsFieldVector : std::false_type {};
template <class E, class A>
struct IsFieldVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class T>
struct IsFieldArray : std::false_type {};
template <class E, std::size_t N>
struct IsFieldArray<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr std::size_t size = N;
};

template <class T>
concept BoolField = std::is_same_v < std::remove_const_t<T>,
bool > ;
template <class T>
concept IntegerField = std::is_integral_v<std::remove_const_t<T>> && !BoolField<T>;
template <class T>
concept FloatField = std::is_floating_point_v<std::remove_const_t<T>>;
template <class T>
concept EnumField = std::is_enum_v<std::remove_const_t<T>>;
template <class T>
concept StringField = std::is_same_v<std::remove_const_t<T>, std::string>;
template <class T>
concept VectorField = IsFieldVector<std::remove_const_t<T>>::value;
template <class T>
concept ArrayField = IsFieldArray<std::remove_const_t<T>>::value;
template <class T>
concept RecordField = Visitable<T>;

// The names of T's fields in order (of a default-constructed T).
template <class T>
requires Visitable<T> && std::is_default_constructible_v<T> std::vector<std::string> FieldNames() {
    fields_detail::NameCollector collect;
    T object{};
    VisitFieldsOf(object, collect);
    return std::move(collect.names);
}

}  // namespace engine
