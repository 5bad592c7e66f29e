/*
 * Pauses the game when the animator enters the pulling state, and turns the exit of each of the
 * three named states into its own event. The pause outlasts the pulling state: leaving it only
 * raises the event.
 */
#include "game/teeth/ToothPullingStataeMachine.h"

#include "game/level/GameLink.h"

namespace Molaris {

void ToothPullingStataeMachine::OnStateEnter(engine::Animator& animator,
                                             const engine::AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator;
    (void)layerIndex;
    if (stateInfo.IsName(PullingStateName)) {
        if (GameControl* game = GameLink::Game()) game->Pause(true);
    }
}

void ToothPullingStataeMachine::OnStateExit(engine::Animator& animator,
                                            const engine::AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator;
    (void)layerIndex;
    // One callback serves every state the behaviour is attached to, so the name selects the event.
    if (stateInfo.IsName(PullingStateName)) pullingComplete.Raise();
    if (stateInfo.IsName(SwappingStateName)) swappingComplete.Raise();
    if (stateInfo.IsName(InsertingStateName)) insertingComplete.Raise();
}

}  // namespace Molaris
