/*
 * Builds a template around a root object that bears the prefab's name, and puts new children under
 * that root unless a parent is given.
 */
#include "engine/core/Prefab.h"

namespace engine {

Prefab::Prefab(std::string name) : Object(name) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* raw = object.get();
    raw->AttachTo(std::move(object), nullptr, nullptr, this);
}

Prefab::~Prefab() = default;

GameObject* Prefab::CreateChild(std::string name, GameObject* parent) {
    GameObject* p = parent ? parent : root.get();
    return GameObject::Create(std::move(name), p->GetTransform());
}

}  // namespace engine
