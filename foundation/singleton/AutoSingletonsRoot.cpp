/*
 * Looks the root up by name before creating one, so callers for different singleton types that
 * pass the same name share one object.
 */
#include "foundation/singleton/AutoSingletonsRoot.h"

#include <string>

#include "engine/core/GameObject.h"

namespace InternalSingleton {

engine::Transform* FindOrCreateAutoRoot(std::string_view name) {
    if (engine::GameObject* found = engine::GameObject::Find(name)) return found->GetTransform();
    engine::GameObject* root = engine::GameObject::Create(std::string(name));
    engine::DontDestroyOnLoad(root);
    return root->GetTransform();
}

}  // namespace InternalSingleton
