#pragma once
// A rigid body: makes its scene object move under gravity, forces and collisions. The body's shape is made of
// the colliders on the same scene object. Bodies are simulated on the fixed time step and write their world
// position and rotation back to the transform; moving the transform from code places the body there.

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Vector3.h"

namespace engine {

// How a force given to a body is applied.
enum class ForceMode {
    Force,  // a force over the next physics step, scaled by the body's mass (mass · distance / time²)
    Acceleration,    // like Force, ignoring the mass (distance / time²)
    Impulse,         // an instant change of momentum at the next step (mass · distance / time)
    VelocityChange,  // an instant change of velocity at the next step, ignoring the mass (distance / time)
};

// A body's motion while it is outside the world (used when it joins), what waits for the next step, and its
// place in the world: run state, which a copy starts without.
struct RigidbodyMotion {
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 pendingAcceleration;    // applied over the next step
    Vector3 pendingVelocityChange;  // added at the next step
    int slot = -1;                  // index of the body's entry in the physics world while it is in it
    bool awaited = false;           // counted among the world's expected bodies (while not simulated)
};

class Rigidbody final : public Component, private ResetOnCopy<RigidbodyMotion> {
public:
    Rigidbody() = default;
    // A body made with `simulated` false starts outside the physics world (see SetSimulated).
    explicit Rigidbody(bool simulated);
    // A copy keeps the settings (mass, drag, gravity, kinematic, simulated), not the motion.
    Rigidbody(const Rigidbody& other) = default;
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // Fails with ArgumentOutOfRangeException for a mass that is not positive.
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    // A kinematic body is moved only by its transform; it pushes other bodies but nothing pushes it.
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 value);
    // Radians per second around each axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    // The body's world position and rotation (its transform's, outside a physics step).
    Vector3 Position() const;

    // Forces are collected and applied at the next physics step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A push away from an explosion: the strength falls off linearly from `explosionForce` at the centre to
    // nothing at `explosionRadius`, measured to the nearest point of the colliders on the body's object (a
    // radius of 0 pushes with the full strength at any distance); bodies beyond the radius are not pushed.
    // The direction is from the centre, lowered by `upwardsModifier`, to the body's position, so a positive
    // modifier lifts the body.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    // A body that is not simulated stays out of the physics world: its object's colliders are plain colliders
    // and the body counts as switched off. Setting it on joins the world as a fresh body would, with the
    // forces given meanwhile. A body that waits unsimulated in a scene (a piece that may be knocked off) has
    // the world keep a pooled Bullet body ready for it (from its making on), so that switching it on
    // allocates nothing.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);
    bool EnabledSelf() const override { return simulated; }

protected:
    void OnSwitched(bool on) override;
    void OnFirstActive() override;
    void OnDestroying() override;

private:
    friend class PhysicsWorld;
    void Leave();

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool simulated = true;

    void Await(bool value);
};

}  // namespace engine
