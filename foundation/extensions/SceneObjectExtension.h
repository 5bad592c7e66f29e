#pragma once
// Searches over a scene object's hierarchy, layers and sorting layers set recursively, and drawing an
// object's meshes at once at another placement (previews, thumbnails). Main thread only.
//
// Render swaps a material's shader for `replaceShader` while it draws and always puts the material's own
// shader back, also when drawing throws: the materials are shared assets, and a shader left swapped would
// show on every object that uses them.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"

class SceneObjectExtension {
public:
    /// Render's parts, cleared and refilled on every call so that drawing allocates no new lists.
    static inline std::vector<engine::SkinnedMeshRenderer*> smrList;
    static inline std::vector<engine::MeshFilter*> mfList;
    /// When set, Render draws every material with this shader instead of its own.
    static inline std::shared_ptr<engine::Shader> replaceShader;

    /// The object's own T, else the first found depth-first over its children in order (inactive objects
    /// included); none for no object.
    template <class T>
    static T* FindComponentInChildren(const engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* own = go->GetComponent<T>()) return own;
        for (const auto& child : go->Children()) {
            if (T* found = FindComponentInChildren<T>(child.get())) return found;
        }
        return nullptr;
    }

    /// Appends the object's own T (one per object), then those of its children, depth-first, parents first.
    template <class T>
    static void FindComponentsInChildren(const engine::GameObject* go, std::vector<T*>& array) {
        if (!go || !go->IsAlive()) return;
        if (T* own = go->GetComponent<T>()) array.push_back(own);
        for (const auto& child : go->Children()) FindComponentsInChildren(child.get(), array);
    }

    /// The object's own T, else its parent's, and so on up to the root.
    template <class T>
    static T* FindComponentInParent(const engine::GameObject* go) {
        for (const engine::GameObject* at = go; at; at = at->ParentObject()) {
            if (T* found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// From the parent (not the object itself) up to the root, among objects active in the hierarchy: the
    /// first component of the type.
    static engine::Component* GetComponentOnlyInParent(const engine::GameObject* go,
                                                       const engine::ComponentType& type);
    template <class T>
    static T* GetComponentOnlyInParent(const engine::GameObject* go) {
        return static_cast<T*>(GetComponentOnlyInParent(go, engine::ComponentType::Of<T>()));
    }

    /// `component` when it holds a live component; otherwise the object's T, or a new one when it has none,
    /// stored in `component` and returned.
    template <class T>
    static T* GetRequiredComponent(engine::GameObject& go, engine::Ref<T>& component) {
        if (component) return component.Get();
        T* found = go.GetComponent<T>();
        if (!found) found = go.AddComponent<T>();
        component = found;
        return found;
    }

    /// The layer of the object and all its descendants; nothing for no object.
    static void SetLayerRecursively(engine::GameObject* go, int newLayer);
    /// For the object and its descendants: the sorting layer (and, when given, the order) of a renderer and
    /// of a canvas on them.
    static void SetSortingLayerRecursively(engine::GameObject* go, int newLayer,
                                           std::optional<int> newOrder = std::nullopt);

    /// Render with unit scale.
    static void Render(const engine::GameObject& go, engine::Vector3 position, engine::Quaternion rotation);
    /// Draws the skinned meshes, then the meshes of mesh filters, below the object at once with the current
    /// camera, as if the object stood at `position` with `rotation` and `scale` (each part keeps its offset,
    /// rotation and scale relative to the world).
    static void Render(const engine::GameObject& go, engine::Vector3 position, engine::Quaternion rotation,
                       engine::Vector3 scale);

    /// Every scene object of the loaded scenes, inactive ones included.
    static std::vector<engine::GameObject*> GetAllObjectsInScene();
    /// Every component of the type on the scene objects of the loaded scenes, inactive ones included.
    static std::vector<engine::Component*> GetAllObjectsInScene(const engine::ComponentType& type);
};
