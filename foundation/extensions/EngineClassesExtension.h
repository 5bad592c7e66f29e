#pragma once
// Helpers on engine classes: a scene's first component of a type, filling a UI parent, resetting
// placements, a world scale, and creating an instance of a prefab resource. Main thread only.

#include <string_view>
#include <type_traits>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"

class EngineClassesExtension {
public:
    /// The first active T (in the engine's search order) whose object belongs to the scene; failing that,
    /// the first T under the roots of the loaded scenes, inactive ones included, that belongs to it; none
    /// when the scene is not loaded.
    template <class T>
    static T* GetRootComponent(const engine::Scene* scene) {
        if (!scene || !scene->IsLoaded()) return nullptr;
        auto inScene = [scene](T* c) {
            return c->GetGameObject() && c->GetGameObject()->GetScene() == scene;
        };
        for (T* component : engine::FindObjectsOfType<T>()) {
            if (inScene(component)) return component;
        }
        for (T* component : engine::FindObjectsOfType<T>(true)) {
            if (inScene(component)) return component;
        }
        return nullptr;
    }

    /// For a UI rectangle: anchors (0, 0) – (1, 1), both offsets zero and unit scale, so it fills its
    /// parent. Any other transform is left as it is.
    static void FillParent(engine::Transform& transform);

    /// Destroys the object at the end of the frame; nothing for none.
    static void SafeDestroy(engine::Object* o) { engine::Destroy(o); }

    /// An instance of the prefab resource at `path` under `parent`: the copy's root object, or its
    /// component T. None when there is no such prefab (or the copy has no T).
    template <class T = engine::GameObject>
    static T* Instantiate(std::string_view path, engine::Transform* parent) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab || !prefab->Root()) return nullptr;
        engine::GameObject* copy = engine::Instantiate(*prefab->Root(), parent);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return copy;
        } else {
            return copy->GetComponent<T>();
        }
    }

    /// Local position (0, 0, z), no rotation, unit scale.
    static void LocalReset(engine::Transform& transform, float z = 0.0f);
    /// World position (0, 0, z), no rotation, unit world scale (SetGlobalScale).
    static void GlobalReset(engine::Transform& transform, float z = 0.0f);
    /// Sets the local scale so that the world scale becomes `scale` (parents with a zero scale axis are
    /// treated as the smallest positive float there instead of dividing by zero).
    static void SetGlobalScale(engine::Transform& transform, engine::Vector3 scale);
};
