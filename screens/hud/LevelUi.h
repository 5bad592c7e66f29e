#pragma once
// Plays the end of a level when the level run raises LevelFinished: parks the tool rig and switches it off,
// hides the current task's name, fades the task strip out, lets the face celebrate and returns to the menu
// scene.
//
// A level without tasks finishes while the scene is being created. The ending runs whichever of this
// component and the level run is created first: a level already finished when this component is created
// starts its ending too, and an ending asked for before this component is switched on starts when it is.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Routine.h"
#include "game/level/Game.h"
#include "game/rig/ToolMove.h"
#include "screens/face/Face.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris {

class LevelUi : public engine::Behaviour {
public:
    static constexpr std::string_view MenuSceneName = "MenuScene";
    // The ending's waits, in scaled seconds.
    static constexpr float ParkDelay = 0.3f;
    static constexpr float FadeToCelebrationDelay = 1.0f;
    static constexpr float CelebrationDuration = 2.5f;

    LevelUi() = default;
    LevelUi(const LevelUi& other) = default;

    // Set in the scene.
    engine::Ref<Game> game;
    engine::Ref<ToolMove> toolMove;
    engine::Ref<TasksPanel> tasksPanel;
    engine::Ref<Face> face;
    engine::Ref<engine::GameObject> taskName;  // the current task's name with its backing, or none

    void OnLevelFinished();
    bool EndingStarted() const { return run->endingStarted; }

    void Awake() override;
    void OnEnable() override;

private:
    void StartEnding();
    engine::Routine Ending();

    struct RunState {
        bool endingPending = false;
        bool endingStarted = false;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
