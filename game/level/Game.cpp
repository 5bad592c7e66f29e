/*
 * Walks an index through the level's task list and passes what the finger does to the teeth. The
 * index is -1 before the first task and equals the list's size after the last, and both "a task is
 * current" and "the level is finished" are worked out from it. Awake fills the list and makes the
 * first task current; from then on Update turns a held button into tool hits and swipes. The teeth
 * themselves decide when an action is done, and only then does the index move. That can happen in
 * the middle of a frame, so code after a tool step must ask again whether a task is current.
 */
#include "game/level/Game.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "foundation/debug/CustomDebug.h"
#include "game/leveling/GameState.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "services/attribution/VxAppsflyerManager.h"

namespace Molaris {

namespace {
// Attribution is reported at every level start; the service reports a plug-in that cannot record it and
// the level goes on.
void StartAttribution() {
    VxAppsflyerManager::SetUserConsent(true);
    VxAppsflyerManager::Initialize();
}
}  // namespace

Action Game::CurrentTaskAction() const {
    if (!HasCurrentTask()) throw engine::InvalidOperationException("No task is current");
    return run->tasks[static_cast<std::size_t>(run->currentTaskIndex)];
}

bool Game::HasCurrentTask() const {
    return run->currentTaskIndex >= 0 && static_cast<std::size_t>(run->currentTaskIndex) < run->tasks.size();
}

bool Game::IsLevelFinished() const {
    // The sign test has to stay: -1 cast to an unsigned size is huge and would read as finished
    // before the level has begun. With two tasks, only index 2 counts as finished here.
    return run->currentTaskIndex >= 0 && static_cast<std::size_t>(run->currentTaskIndex) >= run->tasks.size();
}

void Game::Pause(bool value) {
    if (toolController) toolController->Pause(value);
    if (cameraController) cameraController->Pause(value);
    run->isPaused = value;
}

void Game::AttachInstrumentTo(engine::Transform* transform) {
    if (toolController) toolController->AttachTo(transform);
}

void Game::Awake() {
    // Set before anything else, so the link already leads here while the teeth are given their
    // actions and told of the first task further down.
    GameLink::SetGame(this);
    // Room for the colliders around a touch, so the first touches of the level allocate nothing.
    run->nearbyColliders.reserve(256);
    StartAttribution();
    const bool playable = StartLevel();
    if (tutorial) tutorial->SetActive(true);
    if (playable) {
        SwitchToNextTask();
    } else if (toolBox) {
        // Nothing to play (the table is empty; already reported): the level stands still, unfinished, so the
        // stored progress is not advanced for a level that never ran.
        toolBox->GetGameObject()->SetActive(false);
    }
}

void Game::OnDestroy() {
    // The scale belongs to the engine, not to this level, so it goes back to normal whatever it
    // was when the level is left.
    engine::Time::SetTimeScale(1.0f);
}

bool Game::StartLevel() {
    if (face && Leveling::GameState::character) face->Init(*Leveling::GameState::character);

    // A negative stored number still picks a level (its non-negative remainder); an empty table picks none
    // and reports it.
    const std::shared_ptr<Leveling::LevelData> level =
        Leveling::LevelTable::PickLevel(levels, Progress::Level());
    run->tasks = level ? level->TasksOrder() : std::vector<Action>{};

    for (std::size_t i = 0; i < tooths.size(); ++i) {
        const Leveling::ToothData* entry =
            level ? level->GetToothData(static_cast<std::int32_t>(i)) : nullptr;
        // A tooth without an entry is still initialised, with an empty list.
        std::vector<Action> actions = entry ? entry->tasksForThisTooth : std::vector<Action>{};
        if (tooths[i]) tooths[i]->Init(actions);
    }

    std::vector<TaskData> taskData;
    taskData.reserve(run->tasks.size());
    // The counts come from the teeth, so this must follow their Init. If two teeth have a Clean
    // problem and one a Fill, the tasks Clean and Fill start with 2 and 1.
    for (Action action : run->tasks) taskData.push_back(TaskData{action, CountTeethNeeding(action)});
    if (toolBox) toolBox->Init(taskData);
    if (tasksPanel) tasksPanel->Init(taskData);
    return level != nullptr;
}

// Closes the current task, if there is one, and opens the next; teeth hear OnCompleted for the old
// action before OnStarted for the new. For Clean, Fill the first call moves the index from -1 to 0
// and starts Clean, the second completes Clean and starts Fill, and the third completes Fill,
// reaches 2 and finishes the level. A further call would throw, since no task is current then.
void Game::SwitchToNextTask() {
    if (run->currentTaskIndex >= 0) {
        const Action finished = CurrentTaskAction();
        for (const auto& tooth : tooths) {
            if (tooth) tooth->OnCompleted(finished);
        }
    }
    ++run->currentTaskIndex;
    // After the last task the panel is given an index one past its tasks, such as 2 for a level of
    // two.
    if (tasksPanel) tasksPanel->ActivateTask(run->currentTaskIndex);
    if (!HasCurrentTask()) {
        if (toolBox) toolBox->GetGameObject()->SetActive(false);
        FinishLevel();
        return;
    }
    if (toolBox) toolBox->ShowNextTool();
    const Action current = CurrentTaskAction();
    if (currentTaskName) currentTaskName->SetText(ToString(current));
    for (const auto& tooth : tooths) {
        if (tooth) tooth->OnStarted(current);
    }
}

void Game::FinishLevel() {
    // The flag is set before the event, so listeners already find the level marked as completed.
    Leveling::GameState::isLevelCompleted = true;
    levelFinished.Raise();
}

std::int32_t Game::CountTeethNeeding(Action action) const {
    std::int32_t count = 0;
    for (const auto& tooth : tooths) {
        if (tooth && tooth->HasProblem(action)) ++count;
    }
    return count;
}

void Game::Update() {
    if (!HasCurrentTask()) return;  // finished (or no level to play)

    if (engine::Input::GetMouseButtonDown(0)) run->isTapActive = true;
    // A release is handled before the check for a held button below, which would otherwise return
    // first and leave the tool touching.
    if (engine::Input::GetMouseButtonUp(0)) {
        run->isTapActive = false;
        run->raycastTimer = 0.0f;
        if (toolBox && toolBox->CurrentTool()) toolBox->CurrentTool()->Touch(false);
    }
    if (!engine::Input::GetMouseButton(0)) return;

    if (tutorial) tutorial->SetActive(false);

    run->raycastTimer += engine::Time::DeltaTime();
    // With a delay of zero the step runs on each held frame in which time advances; a frame with a
    // delta of 0 does not pass the strict comparison.
    if (run->raycastTimer > DelayBetweenRaycasts) ToolStep();

    // Asked again because the tool step may have just finished the last task, and reading the
    // current action would then throw.
    if (run->isTapActive && HasCurrentTask()) SwipeStep();
}

// Needs a current task, which Update has checked. Each way out sets the timer to zero, so the wait
// between casts starts over whether or not something was hit.
void Game::ToolStep() {
    Tool* tool = toolBox ? toolBox->CurrentTool() : nullptr;
    if (!tool) {
        run->raycastTimer = 0.0f;
        return;
    }
    const Action action = CurrentTaskAction();
    const engine::Ray ray = tool->GetRay();
    engine::RaycastHit hit;

    // Cleaning works on an area: the ray only has to meet the target area, and the teeth are then
    // searched around that point. The other actions need the ray to hit a tooth's own layer.
    if (action == Action::Clean) {
        if (!engine::Physics::Raycast(ray, hit, MaxRaycastDistance,
                                      engine::LayerMask::GetMask({TargetArea}))) {
            run->raycastTimer = 0.0f;  // the cleaner stays as it was
            return;
        }
        tool->Touch(true);
        const float radius = tool->GetRadius();
        // Every collider near the hit point, on any layer; a tooth gets the action once per collider it has
        // there.
        engine::Physics::OverlapSphere(hit.point, radius * 2.0f, run->nearbyColliders);
        for (engine::Collider* collider : run->nearbyColliders) {
            if (!collider || !collider->GetGameObject()) continue;
            if (auto* tooth = collider->GetGameObject()->GetComponent<Tooth>())
                tooth->ApplyAction(action, hit.point, radius);
        }
    } else {
        if (!engine::Physics::Raycast(ray, hit, MaxRaycastDistance,
                                      engine::LayerMask::GetMask({ToothLayer}))) {
            tool->Touch(false);
            run->raycastTimer = 0.0f;
            return;
        }
        tool->Touch(true);
        // Only the pull call is left out while paused. The count and the check for completion
        // below still run, so a tooth that gets done in the meantime can end the task.
        if (!(action == Action::Pull && run->isPaused)) {
            engine::Collider* collider = hit.collider.Get();
            Tooth* tooth = collider && collider->GetGameObject()
                               ? collider->GetGameObject()->GetComponent<Tooth>()
                               : nullptr;
            if (tooth) tooth->ApplyAction(action, hit.point, tool->GetRadius());
        }
    }

    // Sent before the index can move, so the last count lands on the task it belongs to. The count
    // asks HasProblem while completion asks IsDone, so a count of 0 does not by itself end the
    // task.
    if (tasksPanel) tasksPanel->ChangeTaskCount(run->currentTaskIndex, CountTeethNeeding(action));

    bool allDone = true;
    for (const auto& tooth : tooths) {
        if (tooth && !tooth->IsDone(action)) {
            allDone = false;
            break;
        }
    }
    if (allDone) {
        // The panel must be told before the switch, which raises the index.
        if (toolBox) toolBox->HideTool();
        if (tasksPanel) tasksPanel->CompleteTask(run->currentTaskIndex);
        SwitchToNextTask();
    }
    run->raycastTimer = 0.0f;
}

void Game::SwipeStep() {
    const engine::Vector3 position = engine::Input::MousePosition();
    const engine::Vector3 current(position.x, position.y, 0.0f);
    // Distance on the screen plane, z being forced to 0: from (100, 200) to (103, 204) gives 5.
    // With no earlier position it is 0 and no swipe is sent.
    const float d =
        run->previousTapPosition ? engine::Vector3::Distance(*run->previousTapPosition, current) : 0.0f;
    if (d > 0.0f) {
        const Action action = CurrentTaskAction();  // after a task switch in this frame: the new task's
        for (const auto& tooth : tooths) {
            if (tooth) tooth->ApplySwipe(action, d);
        }
    }
    run->previousTapPosition = current;
}

}  // namespace Molaris
