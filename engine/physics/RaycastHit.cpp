/*
 * Both look-ups resolve the collider reference again on each call, so a collider gone since the
 * cast gives nullptr, not a stale pointer.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::GetTransform() const {
    const Collider* hitCollider = collider.Get();
    return hitCollider ? hitCollider->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    const Collider* hitCollider = collider.Get();
    return hitCollider ? hitCollider->AttachedRigidbody() : nullptr;
}

}  // namespace engine
