#include "game/tools/ForcepsTool.h"

#include "engine/math/Mathf.h"
#include "game/configuration/Config.h"

namespace Molaris {

ForcepsTool::ForcepsTool() {
    type = ToolType::Forceps;
}

ForcepsTool::ForcepsTool(const ForcepsTool& other)
    : Tool(other),
      maxOpenAngle(other.maxOpenAngle),
      leftPart(other.leftPart),
      rightPart(other.rightPart),
      rayFrom(other.rayFrom),
      rayTo(other.rayTo) {}

void ForcepsTool::Setup() {
    Tool::Setup();
    const auto* limits = Configuration::Config::Instance().Input().GetToolLimits(type);
    if (limits) verticalLimits = limits->ToolVerticalLimits();
    flipPositionY = (verticalLimits.x + verticalLimits.y) * 0.5f;
}

engine::Ray ForcepsTool::GetRay() {
    engine::Transform* from = rayFrom.Get();
    engine::Transform* to = rayTo.Get();
    if (isFlipping || !from || !to) return engine::Ray();
    return engine::Ray(from->Position(), to->Position() - from->Position());
}

void ForcepsTool::Move(engine::Vector3 rootPosition, float offset) {
    (void)rootPosition;
    (void)offset;
    EnsureSetUp();
    const float h = GetTransform()->Position().y;
    float farEnd;
    if (h > flipPositionY) {
        FlipVertically(true);
        farEnd = verticalLimits.y;
    } else {
        FlipVertically(false);
        farEnd = verticalLimits.x;
    }
    angle = engine::Mathf::InverseLerp(flipPositionY, farEnd, h) * maxOpenAngle;
    for (engine::Transform* jaw : {leftPart.Get(), rightPart.Get()}) {
        if (!jaw) continue;
        jaw->SetLocalEulerAngles(engine::Vector3(0.0f, jaw->LocalEulerAngles().y, angle));
    }
}

void ForcepsTool::FlipVertically(bool state) {
    if (flipped == state) return;
    isFlipping = true;
    flipped = state;
    TurnTo(engine::Vector3(0.0f, 0.0f, state ? 180.0f : 0.0f), flipTime, [this] { isFlipping = false; });
}

}  // namespace Molaris
