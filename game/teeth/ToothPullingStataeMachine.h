#pragma once
// The pulling animator's state watcher, attached in the controller to "Pulling", "Returning" and "Inserting":
// freezes the level when pulling begins and reports when each step's state is left.

#include <string_view>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Event.h"

namespace Molaris {

class ToothPullingStataeMachine : public engine::StateMachineBehaviour {
public:
    static constexpr std::string_view PullingStateName = "Pulling";
    static constexpr std::string_view SwappingStateName = "Returning";
    static constexpr std::string_view InsertingStateName = "Inserting";

    ToothPullingStataeMachine() = default;
    ToothPullingStataeMachine(const ToothPullingStataeMachine& other) = default;

    engine::EventSource<> onPullingComplete() { return pullingComplete; }
    engine::EventSource<> onSwappingComplete() { return swappingComplete; }
    engine::EventSource<> onInsertingComplete() { return insertingComplete; }

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

private:
    engine::Event<> pullingComplete;
    engine::Event<> swappingComplete;
    engine::Event<> insertingComplete;
};

}  // namespace Molaris
