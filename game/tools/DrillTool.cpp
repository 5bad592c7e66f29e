#include "game/tools/DrillTool.h"

#include "game/configuration/Config.h"

namespace Molaris {

DrillTool::DrillTool() {
    type = ToolType::Drill;
    SetHasAim(true);
    SetFlipState(LEFT);
}

void DrillTool::Awake() { Active(false); }

float DrillTool::GetRadius() { return Configuration::Config::Instance().CutRadius(); }

}  // namespace Molaris
