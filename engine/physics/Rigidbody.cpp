/*
 * Keeps a body's settings and motion and passes them on to the physics world while the body is in
 * it. A `slot` of zero or more marks that membership: velocities are then read from the world,
 * otherwise from the fields here. Forces only add up in the pending fields until a step takes
 * them. Separately, `awaited` records whether an unsimulated body is counted among those the world
 * expects, so that one count up is matched by one count down.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody(bool simulated) : simulated(simulated) {
    Await(!simulated);
}

// After OnDestroying has taken the body out, both calls find nothing left to undo; they matter for
// a body destroyed without it.
Rigidbody::~Rigidbody() {
    Await(false);
    Leave();
}

void Rigidbody::OnSwitched(bool on) {
    if (on) {
        PhysicsWorld::Current().Add(*this);
    } else {
        Leave();
    }
}

void Rigidbody::OnFirstActive() {
    if (simulated) return;
    Await(true);  // a copy (which starts uncounted) is counted when it first wakes
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->PrewarmBody(*this);
}

void Rigidbody::OnDestroying() {
    Await(false);
    Leave();
}

// The flag changes before Refresh because EnabledSelf reports it.
void Rigidbody::SetSimulated(bool value) {
    if (simulated == value) return;
    simulated = value;
    Await(!value);
    Refresh();
}

// `awaited` changes only once a world has taken the count. A body made without one stays
// uncounted, so the call in OnFirstActive can still count it.
void Rigidbody::Await(bool value) {
    if (awaited == value) return;
    // Without a running engine (or once its world is gone) there is no pool to keep.
    PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
    if (!world && value && Runtime::CurrentOrNull()) world = &PhysicsWorld::Current();
    if (!world) return;
    awaited = value;
    world->ExpectBodies(value ? 1 : -1);
}

void Rigidbody::Leave() {
    if (slot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->Remove(*this);
    // Cleared even when the world is gone, since a slot left at zero or more would send Velocity
    // and its like to PhysicsWorld::Current().
    slot = -1;
}

namespace {
// Callers pass the slot in because a free function cannot read it through the private base.
void Changed(Rigidbody& body, int slot) {
    if (slot < 0) return;
    if (auto* world = PhysicsWorld::CurrentOrNull()) world->BodyChanged(body);
}
}  // namespace

void Rigidbody::SetMass(float value) {
    // Written as a negation so that NaN is refused too. AddForce divides by the mass and relies on
    // this.
    if (!(value > 0)) throw ArgumentOutOfRangeException("value", "A rigid body's mass must be positive");
    mass = value;
    Changed(*this, slot);
}

void Rigidbody::SetDrag(float value) {
    drag = Mathf::Max(0.0f, value);
    Changed(*this, slot);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = Mathf::Max(0.0f, value);
    Changed(*this, slot);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    Changed(*this, slot);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    // The velocity setters ignore calls while the body is kinematic, so they cannot bring the old
    // motion back.
    if (value) velocity = angularVelocity = Vector3::Zero();
    Changed(*this, slot);
}

Vector3 Rigidbody::Velocity() const {
    if (slot >= 0) return PhysicsWorld::Current().BodyVelocity(*this);
    return velocity;
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (isKinematic) return;
    velocity = value;
    if (slot >= 0) PhysicsWorld::Current().SetBodyVelocity(*this, value);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (slot >= 0) return PhysicsWorld::Current().BodyAngularVelocity(*this);
    return angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (isKinematic) return;
    angularVelocity = value;
    if (slot >= 0) PhysicsWorld::Current().SetBodyAngularVelocity(*this, value);
}

Vector3 Rigidbody::Position() const {
    const Transform* transform = GetTransform();
    return transform ? transform->Position() : Vector3::Zero();
}

// The mass is divided out at once: a force of 10 on a mass of 2 adds 5, and a later SetMass does
// not rescale what is already pending.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange += force / mass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 position = Position();
    // Distance to the nearest point of the body's colliders, or to the body without colliders.
    float distance = Vector3::Distance(position, explosionPosition);
    if (const GameObject* object = GetGameObject()) {
        bool any = false;
        float nearest = 0;
        for (const auto& component : object->Components()) {
            const auto* collider = ComponentCast<Collider>(component.get());
            if (!collider || !collider->IsActiveAndEnabled()) continue;
            const float d = Vector3::Distance(collider->ClosestPoint(explosionPosition), explosionPosition);
            if (!any || d < nearest) nearest = d;
            any = true;
        }
        // Switched-off colliders do not count; if none is left, the distance to the body's
        // position stands.
        if (any) distance = nearest;
    }
    if (explosionRadius > 0 && distance > explosionRadius) return;
    // With force 100 and radius 10, a distance of 4 gives 60. A radius of 0 or less skips the
    // division.
    const float strength =
        explosionRadius > 0 ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // Lowering the centre tilts the push up: centre (0,0,0), body (3,0,0) and modifier 4 give
    // (3,4,0), normalized to (0.6,0.8,0).
    Vector3 direction = (position - (explosionPosition - Vector3::Up() * upwardsModifier)).Normalized();
    // A body exactly at the lowered centre has no direction of its own, so it is pushed straight
    // up.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * strength, mode);
}

bool Rigidbody::IsSleeping() const {
    return slot >= 0 && PhysicsWorld::Current().BodySleeping(*this);
}

void Rigidbody::WakeUp() {
    if (slot >= 0) PhysicsWorld::Current().WakeBody(*this);
}

}  // namespace engine
