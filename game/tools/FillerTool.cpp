#include "game/tools/FillerTool.h"

#include "game/configuration/Config.h"

namespace Molaris {

FillerTool::FillerTool() {
    type = ToolType::Filler;
    SetHasAim(true);
    SetFlipState(LEFT);
}

void FillerTool::Awake() { Active(false); }

float FillerTool::GetRadius() { return Configuration::Config::Instance().CleanRadius(); }

}  // namespace Molaris
