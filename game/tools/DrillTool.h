#pragma once
// The drill: cuts decayed parts within CutRadius of where it points.

#include "game/tools/Tool.h"

namespace Molaris {

class DrillTool : public Tool {
public:
    DrillTool();
    DrillTool(const DrillTool& other) = default;

    float GetRadius() override;
    void Awake() override;
};

}  // namespace Molaris
