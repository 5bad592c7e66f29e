#pragma once
// The parts of a level scene that the level run and the level interface are wired to: the shipped scene and
// the small scene of the tests build them their own way and record them here, so that one wiring serves both.

#include <vector>

#include "content/tools/ToolRigBuilder.h"
#include "content/tooth/ToothBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "game/level/Game.h"
#include "screens/face/Face.h"
#include "screens/hud/LevelUi.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris::Content {

struct LevelParts {
    Game* game = nullptr;
    LevelUi* levelUi = nullptr;
    TasksPanel* tasksPanel = nullptr;
    Face* face = nullptr;
    engine::TextGraphic* currentTaskName = nullptr;
    // The task name's bar, holding the label; the label's own object when none.
    engine::GameObject* currentTaskBar = nullptr;
    engine::GameObject* tutorial = nullptr;
    ToolRig rig;
    std::vector<ToothParts> teeth;  // in tooth index order
};

}  // namespace Molaris::Content
