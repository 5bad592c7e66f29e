#pragma once
// The problem of the pulling task: one animation rig per tooth (child "ToothToRemove" with an animator). The
// forceps snaps onto the tooth, the level freezes, and finger movement scrubs the pulling animation; the old
// tooth is then swapped for the new one by itself, movement scrubs the inserting animation, and at the end
// the finished tooth gets the inserted-tooth material and the level is released.
//
// Progress is movement time: each frame in which the finger moves adds that frame's duration. The animator's
// state watcher reports when "Pulling", "Returning" and "Inserting" are left, which moves the problem on.
//
// The scrubbed time never reaches the end of a step's state before the step's progress test passes, and a
// step state left while its test fails is played again where the progress stands, so no timing (progress
// exactly at the end, rounding, a state left by other means) can strand the sequence: later movement always
// carries it on.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Connection.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/render/Material.h"
#include "game/teeth/ToothProblem.h"
#include "game/teeth/ToothPullingStataeMachine.h"

namespace Molaris {

class Pull : public ToothProblem {
public:
    static constexpr std::string_view AnimatorContainerName = "ToothToRemove";
    static constexpr std::string_view StateSwapping = "Swapping";
    static constexpr std::string_view StateInserting = "Inserting";
    static constexpr std::string_view StateFinish = "Finish";
    static constexpr std::string_view StatePulling = "Pulling";
    static constexpr std::string_view StartPullTrigger = "startPull";
    static constexpr std::string_view ForcepsContainerName = "ForcepsContainer";
    static constexpr std::string_view NewToothName = "Good";
    static constexpr std::string_view FinishedToothName = "Tooth";

    enum class State : std::int32_t {
        None = 0,
        Initial = 1,
        Pulling = 2,
        Swapping = 3,
        Inserting = 4,
        Finished = 5
    };

    Pull() = default;
    // A copy keeps the material; it starts at the beginning of the sequence.
    Pull(const Pull& other) = default;

    // Set in the scene: the finished tooth's material after insertion.
    std::shared_ptr<engine::Material> insertedToothMaterial;

    Action AssociatedAction() const override { return Action::Pull; }
    bool IsTargetFor(Action action) const override { return action == Action::Pull; }
    // Starts pulling: trigger "startPull", forceps onto the tooth, the animation moves only when scrubbed.
    void ApplyAction(Action action, engine::Vector3 position, float radius) override;
    // One frame of movement during pulling or inserting.
    void ApplySwipe(Action action, float positionDelta) override;
    void Show() override;
    void Hide() override;

    State GetState() const { return run->state; }
    float Progress() const { return run->progress; }
    engine::Animator* GetAnimator() const { return run->animator.Get(); }
    ToothPullingStataeMachine* StateMachine() const { return run->stateMachine.Get(); }

protected:
    bool IsRepaired() override { return run->state == State::Finished; }
    void OnAwaken() override;
    void OnDestroyed() override { Unsubscribe(); }

private:
    // Step handlers: the animator left "Pulling", "Returning", "Inserting".
    void OnPulled();
    void OnSwapped();
    void OnInserted();

    void Subscribe();
    void Unsubscribe();
    engine::Transform* AnimatorContainer() const;
    // Where a step's state is scrubbed to: progress / duration, kept short of the end while the test fails.
    static float ScrubTime(float progress, float duration, bool testPasses);
    // Puts the animator back into the step's state after it left it with the test failing.
    void Resume(std::string_view stateName, float duration, bool testPasses);

    // Progress of the run; a copy starts afresh.
    struct RunState {
        State state = State::Initial;
        float progress = 0.0f;
        engine::Ref<engine::Animator> animator;
        engine::Ref<ToothPullingStataeMachine> stateMachine;
        bool isHidden = false;
        bool resuming = false;
        // The finished tooth's own copy of insertedToothMaterial, made when the tooth loads.
        std::shared_ptr<engine::Material> insertedCopy;
    };
    engine::ResetOnCopy<RunState> run;
    // Set while the animator is being put back into the current step's state (until it is there again).
    // The handlers on the current state machine's events; replacing them drops the old ones, so a pull shown
    // again (or shown with another state machine) listens once, to the current one only.
    std::array<engine::ScopedConnection, 3> stepLinks;
};

}  // namespace Molaris
