#pragma once
// Breaking a piece off a tooth (dirt, decayed or healthy parts): it stops counting on its layer, leaves its
// parent where it stands, is removed a second later and flies off under an explosion push.

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Molaris {

// Layer 0, detached keeping its world placement, a DelayedKiller started with `lifetime`, a rigid body pushed
// with `force` from `forcePosition` within `forceRadius` (no upward modifier, continuous force).
void KnockOff(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius, float force,
              float lifetime);

}  // namespace Molaris
