#pragma once
// Sending one pointer event to the handlers of a scene object, and finding which object handles an event.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ExecuteEvents {

// Whether the object has a handler of this kind that is active and enabled.
template <class Handler>
bool CanHandle(const GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return false;
    for (const auto& component : object->Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (ComponentCast<Handler>(component.get())) return true;
    }
    return false;
}

// Calls `call` on every active and enabled handler of the object, in component order. Handlers may destroy
// anything, including the object: each one is looked up again before it is called. Returns whether one ran.
template <class Handler, class Call>
bool ForEachHandler(GameObject* object, Call&& call) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components()) {
        if (ComponentCast<Handler>(component.get())) targets.emplace_back(component.get());
    }
    bool handled = false;
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        call(*ComponentCast<Handler>(component));
        handled = true;
    }
    return handled;
}

// Sends a pointer event to the object's handlers.
template <class Handler>
bool Execute(GameObject* object, PointerEventData& eventData, void (Handler::*method)(PointerEventData&)) {
    return ForEachHandler<Handler>(object, [&](Handler& handler) { (handler.*method)(eventData); });
}

// The object itself or its nearest ancestor that can handle the event; nullptr when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->ParentObject()) {
        if (CanHandle<Handler>(o)) return o;
    }
    return nullptr;
}

// Sends the event to GetEventHandler's object; returns that object (nullptr when nobody handled it).
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& eventData,
                             void (Handler::*method)(PointerEventData&)) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target && Execute<Handler>(target, eventData, method)) return target;
    return nullptr;
}

}  // namespace engine::ExecuteEvents
