/*
 * Drives a task's icon: one picture set on two images, an animator for the state and a text for
 * the count. Init stores the count before it calls SwitchState, because that ends in Refresh,
 * which writes the stored count to the text.
 */
#include "screens/hud/TaskIcon.h"

#include <string>

#include "engine/base/Exceptions.h"

namespace Molaris {

void TaskIcon::Init(const std::shared_ptr<engine::Texture2D>& taskImage, std::int32_t newCount, bool active) {
    if (taskImageInactive) taskImageInactive->SetSprite(taskImage);
    if (taskImageActive) taskImageActive->SetSprite(taskImage);
    count = newCount;
    SwitchState(active ? State::Activate : State::Inactive);
}

void TaskIcon::SwitchState(State state) {
    currentState = state;
    switch (state) {
        case State::Complete:
            if (animator) animator->SetTrigger(completeTrigger);
            break;
        case State::Activate:
            if (animator) animator->SetTrigger(activateTrigger);
            break;
        case State::Inactive:
            // Jumps to the start of the animation by name, where the other two states set a
            // trigger.
            if (animator) animator->Play(inactiveAnimation, -1, 0.0f);
            break;
        default:
            throw engine::ArgumentOutOfRangeException("state");
    }
    Refresh();
}

void TaskIcon::ChangeCount(std::int32_t newCount) {
    count = newCount;
    Refresh();
}

void TaskIcon::Refresh() {
    // Zero becomes an empty text, not "0", which is what makes a CounterBadge on this text hide
    // its image.
    if (counterText) counterText->SetText(count == 0 ? std::string() : std::to_string(count));
}

void TaskIcon::SetConnectorVisible(bool isVisible) {
    if (rightConnect) rightConnect->SetActive(isVisible);
}

}  // namespace Molaris
