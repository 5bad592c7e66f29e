#pragma once
// Base of data assets: engine objects that hold designers' data and live outside every scene, shared-owned.
// A data asset type lists its fields (engine/core/Fields.h) so that Resources can decode it from JSON.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
    explicit ScriptableObject(std::string name) : Object(std::move(name)) {}

    template <class T>
    requires std::is_base_of_v<ScriptableObject, T>
    static std::shared_ptr<T> CreateInstance() { return std::make_shared<T>(); }
};

}  // namespace engine
