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

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
};

template <class T, class V>
concept HasMemberVisit = requires(T& object, V& visitor) {
    object.template VisitFields<V>(visitor);
};

template <class T, class V>
concept HasFreeVisit = requires(T& object, V& visitor) {
    VisitFields(visitor, object);
};

// Forwards to the visitor, turning the references const; for visiting const objects with the non-const lists.
template <class V>
struct ConstView {
    V& inner;
    template <class F>
    void operator()(std::string_view name, F& field) {
        inner(name, static_cast<const F&>(field));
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

// Calls `visitor(name, field)` for every field of `object`, in the type's order.
template <class T, class V>
requires Visitable<T>
void VisitFieldsOf(T& object, V& visitor) {
    if constexpr (std::is_const_v<T>) {
        fields_detail::ConstView<V> view{visitor};
        VisitFieldsOf(const_cast<std::remove_const_t<T>&>(object), view);
    } else if constexpr (fields_detail::HasMemberVisit<T, V>) {
        object.template VisitFields<V>(visitor);
    } else {
        VisitFields(visitor, object);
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
