#pragma once
// Builds the task strip of the level HUD: the icon animator controller (idle "Task_Inactive", highlighted
// "Task_Active", done "Task_Complete"; triggers "activate" and "complete"), the icon template and the panel
// with its container, canvas group and task pictures.

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "screens/hud/TaskIcon.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris::Content {

std::shared_ptr<engine::AnimatorController> BuildTaskIconController();

// An icon "TaskIcon" with children "Inactive" and "Active" (the two picture slots), "Check" (shown when
// done), "Counter" (text) and "RightConnect" (the connector), and an animator running
// BuildTaskIconController().
TaskIcon* BuildTaskIcon(engine::Transform* parent);

// A panel "TasksPanel" (with a canvas group) under `parent`, holding the icon container "Tasks" (a vertical
// strip) and an inactive icon template "TaskIconTemplate".
TasksPanel* BuildTasksPanel(engine::Transform* parent);

}  // namespace Molaris::Content
