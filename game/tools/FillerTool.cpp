#include "game/tools/FillerTool.h"

#include "game/configuration/Config.h"

namespace Molaris {

FillerTool::FillerTool() {
    type = ToolType::Filler;
    SetHasAim(true);
    SetFlipState(LEFT);
}

// On creation (a copy included): aim on, no air, facing left, in that order.
void FillerTool::Awake() {
    SetHasAim(true);
    Active(false);
    SetFlipState(LEFT);
}

float FillerTool::GetRadius() {
    return Configuration::Config::Instance().CleanRadius();
}

}  // namespace Molaris
