#pragma once
// The forceps: aims along its own ray points, opens its jaws as the rig moves away from the middle of the
// forceps' vertical range and turns upside down above that middle. It never flips sideways and has no aim
// marker; while it turns over its ray hits nothing.

#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "game/tools/Tool.h"

namespace Molaris {

class ForcepsTool : public Tool {
public:
    ForcepsTool();
    ForcepsTool(const ForcepsTool& other) = default;

    float maxOpenAngle = 20.0f;  // degrees of jaw opening at either vertical limit
    engine::Ref<engine::Transform> leftPart;
    engine::Ref<engine::Transform> rightPart;
    engine::Ref<engine::Transform> rayFrom;
    engine::Ref<engine::Transform> rayTo;

    engine::Ray GetRay() override;
    // Reads the forceps' own world height; the arguments are not used.
    void Move(engine::Vector3 rootPosition, float offset) override;

    bool Flipped() const { return run->flipped; }
    bool IsFlipping() const { return run->isFlipping; }
    float FlipPositionY() const { return run->flipPositionY; }
    engine::Vector2 VerticalLimits() const { return run->verticalLimits; }
    float Angle() const { return run->angle; }

protected:
    void Setup() override;

private:
    void FlipVertically(bool state);

    // Progress of the run; a copy starts afresh.
    struct RunState {
        bool flipped = false;
        float flipPositionY = 0.0f;
        engine::Vector2 verticalLimits;
        float angle = 0.0f;
        bool isFlipping = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
