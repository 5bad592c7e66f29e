#pragma once
// One tooth of the patient. At level start it is handed the ordered actions that the level asks of it, keeps
// the matching problems of its object in that order (a later one waits hidden behind an earlier one that
// hides its successor), removes the rest, and from then on routes the tool's actions and the finger's
// movement to its problems. When every kept problem is completed it plays its effect once and shows its
// finished look, the result container.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/leveling/Action.h"
#include "game/teeth/ToothProblem.h"

namespace Molaris {

class Tooth : public engine::Behaviour {
public:
    Tooth() = default;
    // A copy keeps the scene wiring (result container, effect); it starts before Init.
    Tooth(const Tooth& other) = default;

    // Set in the scene: the finished look (its object starts inactive) and the effect played on repair.
    engine::Ref<engine::Transform> resultContaier;
    engine::Ref<engine::ParticleSystem> completeFx;

    // Once per level, before anything else. Every problem component runs its set-up; the ones matching the
    // actions are kept in that order, the others are hidden and removed.
    void Init(const std::vector<Action>& actionsForThisTooth);
    void OnStarted(Action action);
    void ApplyAction(Action action, engine::Vector3 actionPosition, float radius);
    void ApplySwipe(Action action, float positionDelta);
    bool IsDone(Action action) const;
    bool HasProblem(Action action) const;
    void OnCompleted(Action action);

    bool Completed() const { return run->completed; }
    // The kept problems in task order (the same problem may stand twice).
    const std::vector<engine::Ref<ToothProblem>>& ProblemsAffectedBy() const {
        return run->problemsAffectedBy;
    }

private:
    // Index of the first kept problem for the action, or -1.
    int FindProblem(Action action) const;
    void ActivateResult();
    // Calls fn with every live problem component on the tooth's object (after Init, the kept ones).
    template <class Fn>
    void ForEachProblemOnObject(Fn&& fn);

    // Progress of the run; a copy starts afresh.
    struct RunState {
        std::vector<engine::Ref<ToothProblem>> problemsAffectedBy;
        bool completed = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
