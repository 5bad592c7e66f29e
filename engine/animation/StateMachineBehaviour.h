#pragma once
// Script attached to animator states: told when the animator enters and leaves them (and on each update while
// in them), during the frame loop's animation step. The controller holds a template; every animator that uses
// the controller gets its own copy (so behaviours must be copy-constructible).

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public Object {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour& other) = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
};

}  // namespace engine
