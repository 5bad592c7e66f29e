#pragma once
// A component: a piece of state or behaviour attached to a scene object.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class ComponentClass;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;

    // The name of the scene object it is attached to.
    const std::string& Name() const override;
    void SetName(std::string value) override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Whether the component counts as switched on by itself (behaviours have an enabled flag).
    virtual bool EnabledSelf() const { return true; }
    // Whether the component is on: its object is active in the hierarchy, lives in a scene and it is enabled.
    bool IsActiveAndEnabled() const { return switchedOn; }

    // The record of the component's class (set by AddComponent; nullptr for a component made otherwise).
    const ComponentClass* Class() const { return componentClass; }

    // Makes a copy of this component for Instantiate; set by AddComponent for copyable types.
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

protected:
    // Told when the component switches on (true) or off (false): first on, last off. Engine modules hook in
    // here (a collider joins the physics world, a behaviour gets OnEnable).
    virtual void OnSwitched(bool on) { (void)on; }
    // Told once, the first time its object is active in a scene (behaviours run Awake here).
    virtual void OnFirstActive() {}
    // Told once when the component is destroyed, after it switched off (behaviours run OnDestroy here).
    virtual void OnDestroying() {}

    // Brings the on/off state in line with the object's activity; idempotent.
    void Refresh();

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject = nullptr;
    Cloner cloner = nullptr;
    const ComponentClass* componentClass = nullptr;
    bool awakened = false;
    bool switchedOn = false;
    bool destroyed = false;
};

}  // namespace engine
