/*
 * Builds one icon per task and passes task updates on to it by index. Init appends the icons in
 * task order, which is what lets the later calls use a task's index to find its icon. Activation,
 * count changes and completion all go through IconAt, while fading touches only the panel's canvas
 * group.
 */
#include "screens/hud/TasksPanel.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Molaris {

void TasksPanel::Init(const std::vector<TaskData>& tasks) {
    if (!taskIconTemplate) throw engine::InvalidOperationException("TasksPanel has no task icon template");
    const std::size_t n = tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto picture = static_cast<std::size_t>(tasks[i].action);
        // Checked before the copy is made, so a bad action creates no icon of its own, though
        // icons of earlier tasks stay.
        if (picture >= icons.size()) throw engine::IndexOutOfRangeException();
        TaskIcon* icon = engine::Instantiate(*taskIconTemplate, taskContainer.Get());
        icon->GetGameObject()->SetActive(true);
        icon->Init(icons[picture], tasks[i].count, i == 0);
        icon->SetConnectorVisible(i + 1 < n);
        run->taskIcons.emplace_back(icon);
    }
}

TaskIcon& TasksPanel::IconAt(std::int32_t taskIndex) const {
    if (taskIndex < 0 || static_cast<std::size_t>(taskIndex) >= run->taskIcons.size() ||
        !run->taskIcons[static_cast<std::size_t>(taskIndex)]) {
        throw engine::ArgumentOutOfRangeException("taskIndex");
    }
    return *run->taskIcons[static_cast<std::size_t>(taskIndex)];
}

void TasksPanel::ActivateTask(std::int32_t taskIndex) {
    // An index past the last icon is dropped here, but an empty handle within range still makes
    // IconAt throw.
    if (taskIndex < 0 || static_cast<std::size_t>(taskIndex) >= run->taskIcons.size()) return;
    IconAt(taskIndex).SwitchState(TaskIcon::State::Activate);
}

void TasksPanel::ChangeTaskCount(std::int32_t taskIndex, std::int32_t newCount) {
    IconAt(taskIndex).ChangeCount(newCount);
}

void TasksPanel::CompleteTask(std::int32_t taskIndex) {
    IconAt(taskIndex).SwitchState(TaskIcon::State::Complete);
}

void TasksPanel::Hide() {
    StartRoutine(AnimVisibilityRoutine(false));
}

engine::Routine TasksPanel::AnimVisibilityRoutine(bool show) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject()->AddComponent<engine::CanvasGroup>();
    co_await engine::Tween::Fade(group, show ? 1.0f : 0.0f, FadeDuration);
}

}  // namespace Molaris
