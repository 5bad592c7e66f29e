#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    Leave();
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return GetComponent<Rigidbody>();
}

void Collider::ShapeChanged() {
    if (slot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->ColliderChanged(*this);
}

void Collider::OnSwitched(bool on) {
    if (on) {
        PhysicsWorld::Current().Add(*this);
    } else {
        Leave();
    }
    Behaviour::OnSwitched(on);
}

void Collider::OnDestroying() {
    Leave();
    Behaviour::OnDestroying();
}

// The world may already be gone when the runtime shuts down; it then let go of every collider itself.
void Collider::Leave() {
    if (slot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
    slot = -1;
}

}  // namespace engine
