#pragma once
// Base of the four tooth problems. A problem sits on the tooth's own scene object beside the Tooth component,
// drives its own child objects, and is told by the tooth about the tool acting on it, the task starting and
// ending, and when to show or hide itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/leveling/Action.h"

namespace Molaris {

class ToothProblem : public engine::Behaviour {
public:
    ToothProblem() = default;
    // A copy keeps the settings; it starts untouched (not set up, not completed).
    ToothProblem(const ToothProblem& other) = default;
    ~ToothProblem() override = default;

    // The task this problem answers.
    virtual Action AssociatedAction() const = 0;
    // When true, the problem that follows this one on its tooth stays hidden until this one is completed.
    virtual bool HideNext() const { return true; }
    virtual bool IsTargetFor(Action action) const = 0;
    // One frame of the tool acting at a world point with a radius.
    virtual void ApplyAction(Action action, engine::Vector3 position, float radius) = 0;
    // One frame of finger movement; positionDelta is the distance in screen pixels moved since the last
    // frame.
    virtual void ApplySwipe(Action action, float positionDelta) {
        (void)action;
        (void)positionDelta;
    }
    // The task of this problem has become the current task.
    virtual void OnStarted() {}
    // The task of this problem is complete on this tooth.
    virtual void OnCompleted() {}
    virtual void Hide() {}
    virtual void Show() {}

    // One-time set-up with the owning tooth's result container: OnAwaken, then the container is kept.
    void Init(engine::Transform* resultToothContainer);
    // Whether the problem is treated as far as this action goes (always true for actions it does not answer).
    bool IsDone(Action action);

    // Whether the tooth closed this problem's task (differs from being repaired).
    bool IsCompleted() const { return problemRun->isCompleted; }
    void SetIsCompleted(bool value) { problemRun->isCompleted = value; }

    engine::Transform* ResultToothContainer() const { return problemRun->resultToothContainer.Get(); }

protected:
    friend class Tooth;
    virtual bool IsRepaired() = 0;
    virtual void OnAwaken() {}
    virtual void OnDestroyed() {}
    void OnDestroy() override { OnDestroyed(); }

private:
    // Set up by Init and the tooth; a copy starts without them.
    struct ProblemRun {
        engine::Ref<engine::Transform> resultToothContainer;
        bool isCompleted = false;
    };
    engine::ResetOnCopy<ProblemRun> problemRun;
};

}  // namespace Molaris
