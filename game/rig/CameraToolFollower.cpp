/*
 * Eases this object's yaw towards the tool rig's clamped yaw each frame and leaves its other two
 * angles as they are.
 */
#include "game/rig/CameraToolFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/configuration/Config.h"

namespace Molaris {

void CameraToolFollower::LateUpdate() {
    if (run->paused) return;
    const ToolMove* rig = toolMove.Get();
    if (!rig) return;
    const auto& tuning = Configuration::Config::Instance().Input();
    engine::Transform* t = GetTransform();
    const engine::Vector3 euler = t->EulerAngles();
    const engine::Vector2 range = tuning.CameraAngleLimits();
    const float target = engine::Mathf::Clamp(rig->Angle(), range.x, range.y);
    // The share of the remaining gap closed this frame: 0.02 s at a speed of 5 closes a tenth.
    // Capped at 1 so that a long frame cannot overshoot the target.
    const float step = engine::Mathf::Clamp01(engine::Time::DeltaTime() * tuning.CameraSpeedK());
    t->SetEulerAngles(engine::Vector3(euler.x, engine::Mathf::Lerp(euler.y, target, step), euler.z));
}

}  // namespace Molaris
