#pragma once
// Breaking a piece off a tooth (dirt, decayed or healthy parts): it stops counting on its layer, leaves its
// parent where it stands, is removed a second later and flies off under an explosion push.
//
// Pieces are prepared when the level loads (PrepareKnockOff): they carry a disabled DelayedKiller and a rigid
// body that is not simulated, both waiting for the knock-off, so that breaking a piece off allocates nothing.
// A piece that was not prepared gets both added when it is knocked off, as before.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Molaris {

// Layer 0, detached keeping its world placement, a DelayedKiller started with `lifetime`, a rigid body pushed
// with `force` from `forcePosition` within `forceRadius` (no upward modifier, continuous force).
void KnockOff(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius, float force,
              float lifetime);

// Gives the piece its waiting killer (prepared with `lifetime`) and its unsimulated body, unless it has them.
void PrepareKnockOff(engine::GameObject& piece, float lifetime);

}  // namespace Molaris
