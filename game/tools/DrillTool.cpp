#include "game/tools/DrillTool.h"

#include "game/configuration/Config.h"

namespace Molaris {

DrillTool::DrillTool() {
    type = ToolType::Drill;
    SetHasAim(true);
    SetFlipState(LEFT);
}

// On creation (a copy included): aim on, no air, facing left, in that order.
void DrillTool::Awake() {
    SetHasAim(true);
    Active(false);
    SetFlipState(LEFT);
}

float DrillTool::GetRadius() {
    return Configuration::Config::Instance().CutRadius();
}

}  // namespace Molaris
