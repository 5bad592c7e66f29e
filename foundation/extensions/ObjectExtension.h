#pragma once
// The null test that also treats destroyed engine objects as null. A raw pointer is only tested while its
// object's memory lives (destroyed objects linger until the end of the frame); hold a Ref to test later.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

class ObjectExtension {
public:
    /// True for no object, or for an engine object that has been destroyed.
    template <class T>
    static bool IsNull(const T* obj) {
        if (obj == nullptr) return true;
        if constexpr (std::is_base_of_v<engine::Object, T>) return !obj->IsAlive();
        return false;
    }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& obj) {
        return IsNull(obj.get());
    }
    template <class T>
    static bool IsNull(const engine::Ref<T>& obj) {
        return obj.Get() == nullptr;
    }
    static bool IsNull(std::nullptr_t) { return true; }
};
