#pragma once
// What a ray cast reports about the nearest collider it met.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;       // where the ray met the surface, in world space
    Vector3 normal;      // unit surface normal there, facing the ray
    float distance = 0;  // from the ray's origin to the point
    Ref<Collider> collider;

    // The hit collider's transform and rigid body (nullptr when the collider is gone or has none).
    Transform* GetTransform() const;
    Rigidbody* GetRigidbody() const;
};

}  // namespace engine
