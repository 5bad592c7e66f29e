#pragma once
// The forceps: aims along its own ray points, opens its jaws as the rig moves away from the middle of the
// forceps' vertical range and turns upside down above that middle. It never flips sideways and has no aim
// marker; while it turns over its ray hits nothing.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "game/tools/Tool.h"

namespace Molaris {

class ForcepsTool : public Tool {
public:
    ForcepsTool();
    ForcepsTool(const ForcepsTool& other);

    float maxOpenAngle = 20.0f;  // degrees of jaw opening at either vertical limit
    engine::Ref<engine::Transform> leftPart;
    engine::Ref<engine::Transform> rightPart;
    engine::Ref<engine::Transform> rayFrom;
    engine::Ref<engine::Transform> rayTo;

    engine::Ray GetRay() override;
    // Reads the forceps' own world height; the arguments are not used.
    void Move(engine::Vector3 rootPosition, float offset) override;

    bool Flipped() const { return flipped; }
    bool IsFlipping() const { return isFlipping; }
    float FlipPositionY() const { return flipPositionY; }
    engine::Vector2 VerticalLimits() const { return verticalLimits; }
    float Angle() const { return angle; }

protected:
    void Setup() override;

private:
    void FlipVertically(bool state);

    bool flipped = false;
    float flipPositionY = 0.0f;
    engine::Vector2 verticalLimits;
    float angle = 0.0f;
    bool isFlipping = false;
};

}  // namespace Molaris
