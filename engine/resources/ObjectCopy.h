#pragma once
// A new copy of a loaded object (a data asset, a text asset), made by the copier registered for its dynamic
// type: what a loader hands out when asked for an instance rather than the shared asset. The copy is a new
// object (new instance id) with the same name and data. Types without a copier (prefabs, which are copied
// into a scene with Instantiate) give none.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/Object.h"

namespace engine {

class ObjectCopy {
public:
    using Copier = std::function<std::shared_ptr<Object>(const Object&)>;

    // Registers T's copy constructor as its copier (idempotent).
    template <class T>
    static void Register() {
        static_assert(std::is_base_of_v<Object, T> && std::is_copy_constructible_v<T>);
        Add(typeid(T), [](const Object& source) -> std::shared_ptr<Object> {
            return std::make_shared<T>(static_cast<const T&>(source));
        });
    }
    static void Add(std::type_index type, Copier copier);

    // A copy of `source` by its dynamic type; none without a copier.
    static std::shared_ptr<Object> Copy(const Object& source);
};

}  // namespace engine
