#pragma once
// One icon of the task strip: the task's picture (an idle and a highlighted slot), the number of teeth that
// still need the task, and the connector towards the next icon. Its look per state is the designers'
// animation; the icon only fires the animator's triggers ("activate", "complete") or plays its idle state.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris {

class TaskIcon : public engine::Behaviour {
public:
    enum class State : std::int32_t { Inactive = 0, Activate = 1, Complete = 2 };

    static constexpr std::string_view activateTrigger = "activate";
    static constexpr std::string_view completeTrigger = "complete";
    static constexpr std::string_view inactiveAnimation = "Task_Inactive";

    TaskIcon() = default;
    TaskIcon(const TaskIcon&) = default;

    // Set in the template.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> taskImageInactive;
    engine::Ref<engine::Image> taskImageActive;
    engine::Ref<engine::TextGraphic> counterText;
    engine::Ref<engine::GameObject> rightConnect;

    State CurrentState() const { return currentState; }
    std::int32_t Count() const { return count; }

    void Init(const std::shared_ptr<engine::Texture2D>& taskImage, std::int32_t newCount, bool active);
    // Throws ArgumentOutOfRangeException ("state") for a value outside State.
    void SwitchState(State state);
    void Activate() { SwitchState(State::Activate); }
    void Complete() { SwitchState(State::Complete); }
    void ChangeCount(std::int32_t newCount);
    // The counter shows the count, or nothing when it is 0.
    void Refresh();
    void SetConnectorVisible(bool isVisible);

private:
    State currentState = State::Inactive;
    std::int32_t count = 0;
};

}  // namespace Molaris
