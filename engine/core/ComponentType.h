#pragma once
// A component type chosen at run time: a value that names a type and tells whether a component is of it
// (the type itself or derived from it). Made from a static type with ComponentType::Of<T>(); an empty one
// matches nothing.
//
//   auto type = ComponentType::Of<Renderer>();
//   Component* found = GetComponent(*object, type);   // a MeshRenderer counts as a Renderer

#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

class ComponentType {
public:
    ComponentType() = default;

    template <class T>
    static ComponentType Of() {
        static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
        return ComponentType(TypeIdOf<T>(),
                             [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    TypeId Id() const { return id; }
    std::string_view Name() const { return id.Name(); }
    bool Matches(const Component& component) const { return matches && matches(component); }
    explicit operator bool() const { return matches != nullptr; }
    bool operator==(const ComponentType& other) const { return id == other.id; }

private:
    ComponentType(TypeId id, bool (*matches)(const Component&)) : id(id), matches(matches) {}

    TypeId id;
    bool (*matches)(const Component&) = nullptr;
};

/// The object's first live component of the type, or nullptr.
inline Component* GetComponent(const GameObject& object, const ComponentType& type) {
    for (const auto& component : object.Components()) {
        if (component->IsAlive() && type.Matches(*component)) return component.get();
    }
    return nullptr;
}

}  // namespace engine
