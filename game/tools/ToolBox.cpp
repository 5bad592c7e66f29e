/*
 * Creates the tools hidden in task order, then steps through them with an index that only moves
 * forward. Init has to come before the first ShowNextTool. Showing a tool records its parent and
 * local pose, and AttachCurrentToolTo uses that record to bring the tool back.
 */
#include "game/tools/ToolBox.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"

namespace Molaris {

Tool* ToolBox::CurrentTool() const {
    if (run->currentIndex < 0 || run->currentIndex >= static_cast<int>(run->tools.size())) return nullptr;
    return run->tools[static_cast<std::size_t>(run->currentIndex)].Get();
}

void ToolBox::Init(const std::vector<TaskData>& tasks) {
    for (const TaskData& task : tasks) {
        const auto index = static_cast<std::int32_t>(task.action);
        // Index 0 is rejected along with anything past the end: five templates accept actions 1 to
        // 4.
        const engine::Prefab* prefab = index > 0 && index < static_cast<std::int32_t>(toolTemplates.size())
                                           ? toolTemplates[static_cast<std::size_t>(index)].get()
                                           : nullptr;
        // The check comes before the copy is made, so a bad task adds no object; tools made for
        // earlier tasks stay in the list.
        if (!prefab || !prefab->Root()->GetComponent<Tool>()) {
            throw engine::InvalidOperationException("The tool box has no tool template for the task " +
                                                    ToString(task.action) + " (template index " +
                                                    std::to_string(index) + ")");
        }
        engine::GameObject* copy = engine::Instantiate(*prefab->Root(), GetTransform());
        copy->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        copy->SetActive(false);
        run->tools.emplace_back(copy->GetComponent<Tool>());
    }
}

// The previous tool is not hidden here, so HideTool has to be called before the index moves on.
void ToolBox::ShowNextTool() {
    if (run->currentIndex + 1 >= static_cast<int>(run->tools.size())) {
        throw engine::InvalidOperationException("The tool box has no tool left to show");
    }
    ++run->currentIndex;
    Tool* tool = CurrentTool();
    if (!tool) return;  // destroyed from outside: nothing to show
    engine::Transform* t = tool->GetTransform();
    tool->GetGameObject()->SetActive(true);
    // Recorded before the event is raised, so a listener that attaches the tool elsewhere cannot
    // alter the pose to return to.
    run->parent = t->Parent();
    run->initialPosition = t->LocalPosition();
    run->initialRotation = t->LocalRotation();
    changed.Raise(true, tool);
}

// The index stays put, so the hidden tool is still the current one until the next ShowNextTool.
void ToolBox::HideTool() {
    Tool* tool = CurrentTool();
    if (!tool) return;
    tool->GetGameObject()->SetActive(false);
    changed.Raise(false, tool);
}

void ToolBox::AttachCurrentToolTo(engine::Transform* t) {
    Tool* tool = CurrentTool();
    if (!tool) return;
    engine::Transform* transform = tool->GetTransform();
    // A turn still under way would keep writing the local rotation after the snap (or the restore).
    tool->FinishTurn();
    if (t) {
        // Taken again after the turn has landed, because the tool may have flipped since it was
        // shown; the parent and position still come from that showing.
        run->initialRotation = transform->LocalRotation();
        transform->SetParent(t, true);
        transform->SetLocalRotation(engine::Quaternion::Identity());
        transform->SetLocalPosition(engine::Vector3::Zero());
    } else {
        transform->SetParent(run->parent.Get(), true);
        transform->SetLocalRotation(run->initialRotation);
        transform->SetLocalPosition(run->initialPosition);
    }
}

}  // namespace Molaris
