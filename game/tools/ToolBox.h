#pragma once
// Owns the level's tool instances: one per task, made from the tool templates in task order at level start,
// shown one at a time as the tasks advance. Listeners (the tool rig, the aim marker) hear through Changed
// whenever the current tool is shown or hidden.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/leveling/TaskData.h"
#include "game/tools/Tool.h"

namespace Molaris {

class ToolBox : public engine::Behaviour {
public:
    ToolBox() = default;
    // A copy takes the templates; its tools, current index and listeners start empty.
    ToolBox(const ToolBox& other) = default;

    // (visible, tool): raised when the current tool is shown (true) or hidden (false).
    engine::EventSource<bool, Tool*> Changed() { return changed; }

    // Indexed by the numeric value of Action (1 Clean, 2 Cutting, 3 Fill, 4 Pull; 0 is never used). Each
    // template's root carries a Tool component.
    std::vector<std::shared_ptr<engine::Prefab>> toolTemplates;

    // The tool of the current task, or none before the first ShowNextTool.
    Tool* CurrentTool() const;
    int CurrentIndex() const { return run->currentIndex; }
    // The level's tool instances, in task order.
    const std::vector<engine::Ref<Tool>>& Tools() const { return run->tools; }

    // Creates one hidden tool per task, in task order, under the tool box. Throws InvalidOperationException
    // when a task's action has no template with a Tool.
    void Init(const std::vector<TaskData>& tasks);
    // Makes the next task's tool current and visible. Throws InvalidOperationException past the last tool.
    void ShowNextTool();
    // Hides the current tool.
    void HideTool();
    // With a transform: the current tool snaps onto it (local position zero, no local rotation). With none:
    // the tool goes back where it was shown, with the local rotation it had before it was attached. A turn of
    // the tool still under way lands first.
    void AttachCurrentToolTo(engine::Transform* t);

private:
    engine::Event<bool, Tool*> changed;
    // Progress of the run; a copy starts afresh.
    struct RunState {
        int currentIndex = -1;
        engine::Ref<engine::Transform> parent;
        engine::Vector3 initialPosition;
        engine::Quaternion initialRotation = engine::Quaternion::Identity();
        std::vector<engine::Ref<Tool>> tools;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
