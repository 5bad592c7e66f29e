#pragma once
// The task strip: one icon per task of the level, in task order, made from a template under a container. The
// level run drives it by task index; at the end of a level it fades out through its own canvas group.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "game/level/TasksView.h"
#include "screens/hud/TaskIcon.h"

namespace Molaris {

class TasksPanel : public TasksView {
public:
    static constexpr float FadeDuration = 0.3f;

    TasksPanel() = default;
    // A copy starts with no icons of its own.
    TasksPanel(const TasksPanel& other) = default;

    // Set in the scene.
    engine::Ref<TaskIcon> taskIconTemplate;
    engine::Ref<engine::Transform> taskContainer;
    // Task pictures indexed by the action's value (index 0 is unused).
    std::vector<std::shared_ptr<engine::Texture2D>> icons;

    const std::vector<engine::Ref<TaskIcon>>& TaskIcons() const { return run->taskIcons; }

    // One icon per task; only the first starts highlighted, every icon but the last shows its connector.
    // Throws IndexOutOfRangeException for an action with no picture.
    void Init(const std::vector<TaskData>& tasks) override;
    // Ignores an index at or beyond the number of icons.
    void ActivateTask(std::int32_t taskIndex) override;
    void ChangeTaskCount(std::int32_t taskIndex, std::int32_t newCount) override;
    void CompleteTask(std::int32_t taskIndex) override;

    // Starts fading the strip out.
    void Hide();
    // Fades the panel's canvas group to 1 (show) or 0 over FadeDuration; ends when the fade does.
    engine::Routine AnimVisibilityRoutine(bool show);

private:
    TaskIcon& IconAt(std::int32_t taskIndex) const;

    // Progress of the run; a copy starts afresh.
    struct RunState {
        std::vector<engine::Ref<TaskIcon>> taskIcons;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
