#pragma once
// The engine's search over every loaded object: the active scene, then the objects kept across scene loads,
// each depth-first from its roots in order. Objects inactive in the hierarchy are left out unless asked for.
// With no running engine the search finds nothing. Main thread only.

#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {

inline void CollectObjects(GameObject& object, bool includeInactive, std::vector<GameObject*>& out) {
    if (!object.IsAlive() || (!includeInactive && !object.ActiveInHierarchy())) return;
    out.push_back(&object);
    for (const auto& child : object.Children()) CollectObjects(*child, includeInactive, out);
}

}  // namespace detail

/// Every scene object, or every component of type T, in all loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return found;
    for (Scene* scene : runtime->LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if constexpr (std::is_same_v<T, GameObject>) {
                detail::CollectObjects(*root, includeInactive, found);
            } else {
                static_assert(std::is_base_of_v<Component, T>,
                              "FindObjectsOfType finds scene objects or components");
                auto components = root->GetComponentsInChildren<T>(includeInactive);
                found.insert(found.end(), components.begin(), components.end());
            }
        }
    }
    return found;
}

/// The first of FindObjectsOfType, or nullptr.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
