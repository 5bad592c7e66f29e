/*
 * Drives the forceps from the object's own height. The first move sets up the vertical limits and
 * their middle; each move then picks the side of that middle, turns the tool over if the side
 * changed, and opens the jaws by the distance from it.
 */
#include "game/tools/ForcepsTool.h"

#include "engine/math/Mathf.h"
#include "game/configuration/Config.h"

namespace Molaris {

ForcepsTool::ForcepsTool() {
    type = ToolType::Forceps;
}

void ForcepsTool::Setup() {
    Tool::Setup();
    const auto* limits = Configuration::Config::Instance().Input().GetToolLimits(type);
    // Without configured limits for this type the stored ones stay as they are, and the middle is
    // still derived from them.
    if (limits) run->verticalLimits = limits->ToolVerticalLimits();
    run->flipPositionY = (run->verticalLimits.x + run->verticalLimits.y) * 0.5f;
}

engine::Ray ForcepsTool::GetRay() {
    engine::Transform* from = rayFrom.Get();
    engine::Transform* to = rayTo.Get();
    if (run->isFlipping || !from || !to) return engine::Ray();
    return engine::Ray(from->Position(), to->Position() - from->Position());
}

void ForcepsTool::Move(engine::Vector3 rootPosition, float offset) {
    (void)rootPosition;
    (void)offset;
    EnsureSetUp();
    const float h = GetTransform()->Position().y;
    float farEnd;
    if (h > run->flipPositionY) {
        FlipVertically(true);
        farEnd = run->verticalLimits.y;
    } else {
        FlipVertically(false);
        farEnd = run->verticalLimits.x;
    }
    // With limits -2 and 4 the middle is 1; a height of 2.5 is halfway to 4, so a 20 degree
    // maximum gives 10.
    run->angle = engine::Mathf::InverseLerp(run->flipPositionY, farEnd, h) * maxOpenAngle;
    for (engine::Transform* jaw : {leftPart.Get(), rightPart.Get()}) {
        if (!jaw) continue;
        jaw->SetLocalEulerAngles(engine::Vector3(0.0f, jaw->LocalEulerAngles().y, run->angle));
    }
}

void ForcepsTool::FlipVertically(bool state) {
    if (run->flipped == state) return;
    run->isFlipping = true;
    run->flipped = state;
    TurnTo(engine::Vector3(0.0f, 0.0f, state ? 180.0f : 0.0f), flipTime, [this] { run->isFlipping = false; });
}

}  // namespace Molaris
