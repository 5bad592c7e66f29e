#pragma once
// Runs one level of treatment. When created it starts install attribution (consent given, then the SDK
// started), picks the level for the stored progress, dresses the face, hands every tooth its actions, builds
// the task list, the tools and the task icons, and makes the first task current. On every frame with the
// finger down it casts the current tool's ray into the mouth, applies the task's action to the teeth it
// reaches, feeds the finger's movement to every tooth as a swipe, refreshes the task counter and moves on
// when no tooth needs the task any more. After the last task it marks the level completed and raises
// LevelFinished.
//
// Creation order in a scene: the level interface that listens to LevelFinished may be created before or after
// this component; a level without tasks finishes while it is created, and IsLevelFinished() lets a later
// listener see that.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextGraphic.h"
#include "game/level/CharacterView.h"
#include "game/level/GameLink.h"
#include "game/level/TasksView.h"
#include "game/leveling/Action.h"
#include "game/leveling/LevelData.h"
#include "game/leveling/TaskData.h"
#include "game/rig/CameraToolFollower.h"
#include "game/rig/ToolMove.h"
#include "game/teeth/Tooth.h"
#include "game/tools/ToolBox.h"

namespace engine {
class Collider;
}

namespace Molaris {

class Game : public engine::Behaviour, public GameControl {
public:
    static constexpr float DelayBetweenRaycasts = 0.0f;
    static constexpr float MaxRaycastDistance = 1000.0f;
    static constexpr std::string_view ToothLayer = "Tooth";
    static constexpr std::string_view TargetArea = "TargetArea";

    Game() = default;
    // A copy takes the scene wiring and the level table; the run itself and the listeners start afresh.
    Game(const Game& other) = default;

    // Set in the scene.
    engine::Ref<CameraToolFollower> cameraController;
    engine::Ref<ToolMove> toolController;
    engine::Ref<ToolBox> toolBox;
    // All teeth in a fixed order; a tooth's position here is its tooth index in the level table.
    std::vector<engine::Ref<Tooth>> tooths;
    engine::Ref<engine::TextGraphic> currentTaskName;
    engine::Ref<TasksView> tasksPanel;
    engine::Ref<engine::GameObject> tutorial;
    std::vector<std::shared_ptr<Leveling::LevelData>> levels;
    engine::Ref<CharacterView> face;

    // Raised once, when the last task is done.
    engine::EventSource<> LevelFinished() { return levelFinished; }

    // The current task's action; only while a task is current (throws InvalidOperationException otherwise).
    Action CurrentTaskAction() const;
    const std::vector<Action>& Tasks() const { return run->tasks; }
    std::int32_t CurrentTaskIndex() const { return run->currentTaskIndex; }
    bool IsPaused() const { return run->isPaused; }
    // Whether the last task is done (also true for a level without tasks, right after creation).
    bool IsLevelFinished() const;

    // Freezes or releases the tool rig and the camera; while frozen a hit tooth gets no pull action.
    void Pause(bool value) override;
    void AttachInstrumentTo(engine::Transform* transform) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Event<> levelFinished;
    // False when the table has no level to play.
    bool StartLevel();
    void SwitchToNextTask();
    void FinishLevel();
    void ToolStep();
    void SwipeStep();
    std::int32_t CountTeethNeeding(Action action) const;
    bool HasCurrentTask() const;

    // Progress of the run; a copy starts afresh.
    struct RunState {
        std::vector<Action> tasks;
        std::int32_t currentTaskIndex = -1;
        bool isTapActive = false;
        std::optional<engine::Vector3> previousTapPosition;
        float raycastTimer = 0.0f;
        // The tool's sphere query results, filled and read within one tool step; kept for its capacity.
        std::vector<engine::Collider*> nearbyColliders;
        bool isPaused = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
