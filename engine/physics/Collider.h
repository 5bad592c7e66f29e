#pragma once
// Base of the collider components. A collider switched on (its object active in a scene and the collider
// enabled) is part of the physics world: ray casts and overlap queries see it on its scene object's layer,
// and rigid bodies collide with it. Switched off it is invisible to everything.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

// What a Bullet shape is built for: queries and static collisions, or a moving body (which needs a convex
// shape).
enum class ShapeUse { Query, Body };

// A collider's place in the physics world: run state, which a copy starts without.
struct ColliderWorldSlot {
    int slot = -1;  // index of the collider's entry in the physics world while it is in it
    // Index of the entry the world keeps ready for a collider switched off (at its scene's load, or in play).
    int parkedSlot = -1;
};

class Collider : public Behaviour, private ResetOnCopy<ColliderWorldSlot> {
public:
    Collider() = default;
    // A copy keeps the settings and starts outside the world; it joins when it switches on.
    Collider(const Collider& other) = default;
    ~Collider() override;

    // The world-space axis-aligned box around the collider, from its transform as it is now (also while the
    // collider is switched off).
    virtual engine::Bounds Bounds() const = 0;
    // The point of the collider nearest to `position` (the position itself when inside). Boxes, spheres and
    // capsules answer exactly; meshes answer for their bounds.
    virtual Vector3 ClosestPoint(Vector3 position) const { return Bounds().ClosestPoint(position); }

    // A trigger is found by queries but rigid bodies pass through it.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The rigid body on the same scene object, if any.
    Rigidbody* AttachedRigidbody() const;

    // Whether the collider is in the physics world now.
    bool InWorld() const { return slot >= 0; }

    // Builds the Bullet shape for the given (absolute) world scale, centred on the collider's centre.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, ShapeUse use) const = 0;
    // Makes `shape`, built before by some collider, what CreateShape(scale, use) would build now, if it is of
    // the kind this collider builds; returns false (and leaves it alone) otherwise. Lets a rebuilt or pooled
    // body keep its shapes instead of allocating new ones.
    virtual bool Reshape(btCollisionShape& shape, Vector3 scale, ShapeUse use) const {
        (void)shape;
        (void)scale;
        (void)use;
        return false;
    }
    // The collider's centre in the local space of its transform.
    virtual Vector3 LocalCenter() const { return Vector3::Zero(); }

protected:
    // Derived colliders call this when their size or shape changes, so the world rebuilds the shape.
    void ShapeChanged();

    void OnSwitched(bool on) override;
    void OnDestroying() override;

private:
    friend class PhysicsWorld;
    void Leave();

    bool isTrigger = false;
};

}  // namespace engine
