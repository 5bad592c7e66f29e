#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::string& EmptyName() {
    static std::string empty;
    return empty;
}
}  // namespace

// A copy starts detached and asleep; Instantiate attaches it. Written out on purpose: the object it sits on
// and its lifecycle flags are the original's place in a scene, so only the class record is carried over.
Component::Component(const Component& other)
    : Object(other), cloner(other.cloner), componentClass(other.componentClass) {}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return gameObject ? gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    return gameObject ? gameObject->Name() : EmptyName();
}

void Component::SetName(std::string value) {
    if (gameObject) gameObject->SetName(std::move(value));
}

void Component::Refresh() {
    if (destroyed || !gameObject) return;
    const bool live = gameObject->InScene() && gameObject->ActiveInHierarchy();
    if (live && !awakened) {
        awakened = true;
        try {
            OnFirstActive();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
        // Awake may have changed anything, including destroying this component.
        if (destroyed || !gameObject) return;
    }
    const bool on = live && gameObject->ActiveInHierarchy() && EnabledSelf();
    if (on == switchedOn) return;
    switchedOn = on;
    try {
        OnSwitched(on);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

}  // namespace engine
