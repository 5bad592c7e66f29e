/*
 * Keeps the ordered list of problems to treat on a tooth, passes actions and swipes to the
 * matching problem components, and moves from one problem to the next until the finished look
 * appears. Init builds the list and destroys the problem components not on it, so it has to run
 * before actions arrive. After each action or swipe the list is asked whether a matching problem
 * is still unrepaired; if not, OnCompleted hides the finished one, shows its successor where
 * needed and, once all are completed, activates the result.
 */
#include "game/teeth/Tooth.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Molaris {

void Tooth::Init(const std::vector<Action>& actionsForThisTooth) {
    const std::vector<ToothProblem*> all = GetComponents<ToothProblem>();
    for (ToothProblem* problem : all) problem->Init(resultContaier.Get());

    for (Action action : actionsForThisTooth) {
        // The list follows the order of the actions, not of the components, and that order decides
        // which problem hides which. An action with no matching component adds nothing.
        auto match = std::find_if(all.begin(), all.end(),
                                  [action](ToothProblem* p) { return p->AssociatedAction() == action; });
        if (match != all.end()) run->problemsAffectedBy.emplace_back(*match);
    }

    // Written as i + 1 < size because size - 1 would wrap round on an empty list. Dirt does not
    // hide its successor, so with Clean first the second problem stays visible.
    for (std::size_t i = 0; i + 1 < run->problemsAffectedBy.size(); ++i) {
        if (run->problemsAffectedBy[i]->HideNext()) run->problemsAffectedBy[i + 1]->Hide();
    }

    for (ToothProblem* problem : all) {
        const bool kept =
            std::any_of(run->problemsAffectedBy.begin(), run->problemsAffectedBy.end(),
                        [problem](const engine::Ref<ToothProblem>& p) { return p.Get() == problem; });
        if (kept) continue;
        problem->Hide();
        // At once, so that a call in the same frame reaches only the kept problems.
        engine::DestroyImmediate(problem);
    }

    // Dirt lies on top of the finished tooth; every other problem replaces the finished look until repaired.
    if (actionsForThisTooth.empty() ||
        (actionsForThisTooth.size() == 1 && actionsForThisTooth.front() == Action::Clean)) {
        ActivateResult();
    }
}

void Tooth::OnStarted(Action action) {
    const int index = FindProblem(action);
    if (index >= 0) run->problemsAffectedBy[static_cast<std::size_t>(index)]->OnStarted();
}

template <class Fn>
void Tooth::ForEachProblemOnObject(Fn&& fn) {
    // By index over the object's own list: no allocation per frame, and the list does not change meanwhile;
    // the class records answer the cast without dynamic_cast, which this walk, made for every tooth on every
    // frame the finger moves, would pay each time.
    const auto& components = GetGameObject()->Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* problem = engine::ComponentCast<ToothProblem>(components[i].get());
        if (problem && problem->IsAlive()) fn(*problem);
    }
}

void Tooth::ApplyAction(Action action, engine::Vector3 actionPosition, float radius) {
    ForEachProblemOnObject([&](ToothProblem& problem) {
        if (problem.IsTargetFor(action)) problem.ApplyAction(action, actionPosition, radius);
    });
    // Also true when the tooth has no problem for this action; OnCompleted then finds no index and
    // returns.
    if (IsDone(action)) OnCompleted(action);
}

void Tooth::ApplySwipe(Action action, float positionDelta) {
    ForEachProblemOnObject([&](ToothProblem& problem) {
        if (problem.IsTargetFor(action)) problem.ApplySwipe(action, positionDelta);
    });
    if (IsDone(action)) OnCompleted(action);
}

bool Tooth::IsDone(Action action) const {
    return !HasProblem(action);
}

bool Tooth::HasProblem(Action action) const {
    return std::any_of(run->problemsAffectedBy.begin(), run->problemsAffectedBy.end(),
                       [action](const auto& p) { return p && p->IsTargetFor(action) && !p->IsRepaired(); });
}

void Tooth::OnCompleted(Action action) {
    const int index = FindProblem(action);
    if (index < 0) return;
    ToothProblem* problem = run->problemsAffectedBy[static_cast<std::size_t>(index)].Get();
    problem->SetIsCompleted(true);
    problem->OnCompleted();
    problem->Hide();

    const auto next = static_cast<std::size_t>(index) + 1;
    // Mirrors Init: only a problem that hid its successor brings it back.
    if (next < run->problemsAffectedBy.size() && problem->HideNext() && run->problemsAffectedBy[next]) {
        run->problemsAffectedBy[next]->Show();
    }

    // A problem whose reference has gone counts as not completed, which holds the result back.
    const bool allCompleted = std::all_of(run->problemsAffectedBy.begin(), run->problemsAffectedBy.end(),
                                          [](const auto& p) { return p && p->IsCompleted(); });
    // A repaired problem still passes IsDone on later calls, so this method can run again for it;
    // the flag limits the effect and the result to one time.
    if (allCompleted && !run->completed) {
        run->completed = true;
        if (completeFx) completeFx->Play();
        ActivateResult();
    }
}

// Returns the first match in treatment order by AssociatedAction, whereas HasProblem goes by
// IsTargetFor. Callers must rule out -1 before casting the index to an unsigned type.
int Tooth::FindProblem(Action action) const {
    for (std::size_t i = 0; i < run->problemsAffectedBy.size(); ++i) {
        if (run->problemsAffectedBy[i] && run->problemsAffectedBy[i]->AssociatedAction() == action) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Tooth::ActivateResult() {
    if (resultContaier) resultContaier->GetGameObject()->SetActive(true);
}

}  // namespace Molaris
