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
    if (slot < 0 && parkedSlot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->ColliderChanged(*this);
}

void Collider::OnSwitched(bool on) {
    if (on) {
        PhysicsWorld::Current().Add(*this);
    } else if (slot >= 0) {
        // Switched off, it may well come back (a hidden part shown again): the world keeps its entry ready.
        if (auto* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this, true);
        slot = -1;
    }
    Behaviour::OnSwitched(on);
}

void Collider::OnDestroying() {
    Leave();
    Behaviour::OnDestroying();
}

// The world may already be gone when the runtime shuts down; it then let go of every collider itself.
void Collider::Leave() {
    if (parkedSlot >= 0) {
        if (auto* world = PhysicsWorld::CurrentOrNull()) world->Unpark(*this);
        parkedSlot = -1;
    }
    if (slot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
    slot = -1;
}

}  // namespace engine
