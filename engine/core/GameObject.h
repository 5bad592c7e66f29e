#pragma once
// A scene object: a name, a layer, a tag, an active flag, a transform, components and owned children.
//
// Scene objects live in a scene (created through GameObject::Create) or in a prefab (an asset that is never
// awake and never updated; it is only copied with Instantiate).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Prefab;

class GameObject final : public Object {
public:
    // Creates a scene object at the root of the active scene (or under parent, keeping local values at zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    Prefab* OwnerPrefab() const { return prefab; }
    // Whether the object belongs to a running scene (not a prefab, not destroyed).
    bool InScene() const { return scene != nullptr; }
    // True from the moment its destruction begins (its tree switching off and hearing OnDestroy) on. Such an
    // object's place in the tree is fixed: moves out of it or under it are refused with a logged error.
    bool IsBeingDestroyed() const { return destroyed; }

    int Layer() const { return layer; }
    void SetLayer(int value);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);

    // Adds a component. On an object active in a scene its Awake and OnEnable run before this returns
    // (unless a scene or copy is being built, which runs them at the end of the build).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Room for `count` more children than it has, so that objects moved under it later (in play) do not
    // allocate.
    void ReserveChildren(std::size_t count) { children.reserve(children.size() + count); }
    GameObject* ParentObject() const { return parent; }

    // The first active scene object with this name, searched in every loaded scene.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Prefab;
    friend class Component;
    friend std::unique_ptr<GameObject> CloneWithContext(const GameObject& original);
    friend GameObject* Instantiate(const GameObject&, Vector3, Quaternion, Transform*);
    friend void DontDestroyOnLoad(GameObject*);
    struct Key {};
    struct CloneKey {};
    GameObject(CloneKey, const GameObject& original);

public:
    // Use Create, Instantiate or Prefab: scene objects are always owned by a scene, a parent or a prefab.
    GameObject(Key, std::string name);

private:
    Component* Attach(std::unique_ptr<Component> component);
    // Brings every component of this object and its descendants in line with their activity.
    void RefreshTree();
    void RefreshComponents();
    // Moves ownership: detaches from the current owner (parent, scene root list or prefab) ...
    std::unique_ptr<GameObject> Detach();
    // ... and attaches under a new parent (or as a root of the given scene / prefab).
    void AttachTo(std::unique_ptr<GameObject> self, GameObject* newParent, Scene* newScene, Prefab* newPrefab,
                  int index = -1);
    void SetOwnerRecursive(Scene* newScene, Prefab* newPrefab);
    std::unique_ptr<GameObject> CloneTree() const;
    // The lowest object of the chain from here to the root that is active in the hierarchy: the one above
    // the highest inactive object (this one when all are active, nullptr when the root is inactive). Every
    // object above it is active too, so a search upward from it needs no further check.
    const GameObject* FirstActiveInChain() const;
    // The searches below the first object, which checked its own activity.
    template <class T>
    T* FindInChildren(bool includeInactive) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    Prefab* prefab = nullptr;
    Transform* transform = nullptr;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool destroyed = false;
};

// Copies a scene object (or a prefab's root) with its children and components into the active scene.
// References between parts of the copied hierarchy point at the copies. The copy is named "<name>(Clone)".
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Copies the component's scene object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool instantiateInWorldSpace = false);

// Destroys at the end of the frame (after an optional delay in scaled seconds). Harmless on nullptr.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys now: OnDisable / OnDestroy run and every handle reads empty before this returns.
void DestroyImmediate(Object* object);
// Keeps a root scene object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_same_v<T, Transform>, "every scene object already has a transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        component->callbacks = Behaviour::CallbacksOf<T>();
    }
    component->componentClass = &ComponentClass::Of<T>();
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    for (const auto& child : children) {
        if (child->destroyed || (!includeInactive && !child->activeSelf)) continue;
        child->CollectInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    return FindInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
        if (child->destroyed || (!includeInactive && !child->activeSelf)) continue;
        if (auto* t = child->FindInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (includeInactive || ActiveInHierarchy()) CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = includeInactive ? this : FirstActiveInChain(); o; o = o->parent) {
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = includeInactive ? this : FirstActiveInChain(); o; o = o->parent) {
        auto found = o->GetComponents<T>();
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject ? gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

template <class T>
T* Instantiate(const T& component, Transform* parent, bool instantiateInWorldSpace) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject* source = component.GetGameObject();
    if (!source) return nullptr;
    // Find which component of the source hierarchy this is, then take the same one in the copy.
    GameObject* copy = Instantiate(*source, parent, instantiateInWorldSpace);
    const auto& from = source->Components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &component) return ComponentCast<T>(copy->Components()[i].get());
    }
    return copy->GetComponent<T>();
}

}  // namespace engine
