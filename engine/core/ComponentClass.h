#pragma once
// The run-time class of a component, and the cast that lookups use instead of dynamic_cast.
//
// Every component made by AddComponent<T> (and every copy of one) carries the record of its class T. Asking
// whether it is a U compares U's type id with T's first: asking for the exact class is the common case. Any
// other U is looked up in T's base chain, the list of classes T's record has been asked about: the first ask
// of a (T, U) pair is answered once by dynamic_cast and remembered with its pointer adjustment, so each later
// ask is a few pointer compares with no string compare and no allocation. A component without a record, or a
// class asked about more kinds than its chain holds, is answered by dynamic_cast each time (correct, slower).
// Records live in static storage and learn only on the main thread, like every engine object.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace engine {

class ComponentClass {
public:
    // The record of class T.
    template <class T>
    static const ComponentClass& Of() {
        static const ComponentClass record(TypeIdOf<T>());
        return record;
    }

    TypeId Id() const { return id; }

    // `component` (whose class is this record's) seen as a U, or nullptr when it is not one.
    template <class U>
    U* Cast(Component* component) const;

private:
    explicit ComponentClass(TypeId typeId) : id(typeId) {}

    // One learned answer: whether the class is a `target`, and the pointer adjustment from its Component
    // part.
    struct Base {
        TypeId target;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    static constexpr int kChainCapacity = 16;

    TypeId id;
    mutable std::array<Base, kChainCapacity> chain{};
    mutable int chainSize = 0;
};

// The component seen as a T (a component class or an interface it implements), or nullptr; nullptr for
// nullptr.
template <class T>
T* ComponentCast(Component* component) {
    using U = std::remove_cv_t<T>;
    if (component == nullptr) return nullptr;
    if constexpr (std::is_same_v<U, Component>) {
        return component;
    } else {
        const ComponentClass* type = component->Class();
        if (type == nullptr) return dynamic_cast<T*>(component);
        return type->Cast<T>(component);
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

template <class U>
U* ComponentClass::Cast(Component* component) const {
    using Bare = std::remove_cv_t<U>;
    constexpr TypeId target = TypeIdOf<Bare>();
    constexpr bool isComponent = std::is_base_of_v<Component, Bare>;
    if constexpr (isComponent) {
        if (id == target) return static_cast<U*>(component);
        // A final class has no subclasses: only the exact class is one.
        if constexpr (std::is_final_v<Bare>) return nullptr;
    }
    for (int i = 0; i < chainSize; ++i) {
        const Base& base = chain[static_cast<std::size_t>(i)];
        if (base.target != target) continue;
        if (!base.is) return nullptr;
        if constexpr (isComponent) {
            return static_cast<U*>(component);
        } else {
            return reinterpret_cast<U*>(reinterpret_cast<char*>(component) + base.offset);
        }
    }
    U* answer = dynamic_cast<U*>(component);
    if (chainSize < kChainCapacity) {
        Base& learned = chain[static_cast<std::size_t>(chainSize++)];
        learned.target = target;
        learned.is = answer != nullptr;
        if (answer) {
            learned.offset = reinterpret_cast<const char*>(answer) - reinterpret_cast<const char*>(component);
        }
    }
    return answer;
}

}  // namespace engine
