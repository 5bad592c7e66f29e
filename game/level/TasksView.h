#pragma once
// What the level run tells the task strip, by task index: the level's tasks at start, the current task, the
// number of teeth that still need a task, and a finished task. The HUD's TasksPanel (screens/hud) implements
// it.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/leveling/TaskData.h"

namespace Molaris {

class TasksView : public engine::Behaviour {
public:
    TasksView() = default;
    TasksView(const TasksView&) = default;

    virtual void Init(const std::vector<TaskData>& tasks) = 0;
    virtual void ActivateTask(std::int32_t taskIndex) = 0;
    virtual void ChangeTaskCount(std::int32_t taskIndex, std::int32_t newCount) = 0;
    virtual void CompleteTask(std::int32_t taskIndex) = 0;
};

}  // namespace Molaris
