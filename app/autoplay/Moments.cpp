/*
 * Turns the state of the running scene into picture names by counting frames. Next notices a new
 * scene, resets the counters, then asks InLevel when an enabled Game exists and InMenu otherwise.
 * Both compare a counter with a duration converted by Frames and pass the name through Once. The
 * counters advance per call, so Next has to be called exactly once for each frame.
 */
#include "app/autoplay/Moments.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/tools/Tool.h"
#include "screens/menu/MainMenuUi.h"

namespace Molaris::Autoplay {

namespace {

// When a settled menu or a started level is taken, and how far into the work, the pull, the chair change
// and the celebration.
constexpr float SettledSeconds = 0.8f;
constexpr float LevelStartSeconds = 0.4f;  // the scene's fade-in is over, the work not yet under way
constexpr float WorkSeconds = 0.5f;
constexpr float PullSeconds = 0.4f;
constexpr float ChairChangeSeconds = 0.7f;
constexpr float CelebrationSeconds = 1.9f;

// The id of the first root object stands for the scene, since the name cannot tell one loaded menu
// from the next. A scene without roots gives 0, the value sceneId starts with.
std::int64_t ActiveSceneId() {
    const auto roots = engine::SceneManager::GetActiveScene().GetRootGameObjects();
    return roots.empty() ? 0 : roots.front()->GetInstanceID();
}

std::string TaskName(Action action) {
    switch (action) {
        case Action::Clean:
            return "gamescene-task-clean";
        case Action::Cutting:
            return "gamescene-task-cutting";
        case Action::Fill:
            return "gamescene-task-fill";
        case Action::Pull:
            return "gamescene-task-pull";
        default:
            return "";
    }
}

}  // namespace

Moments::Moments(float frameSeconds) : frameSeconds(frameSeconds) {}

int Moments::Frames(float seconds) const {
    // At 1/60 s a frame, 0.8 s becomes 48 frames. The floor of 1e-4 keeps a zero frame time from
    // dividing by zero.
    return std::max(1, static_cast<int>(std::lround(seconds / std::max(frameSeconds, 1e-4f))));
}

std::string Moments::Once(const std::string& name) {
    if (name.empty() || !taken.insert(name).second) return "";
    return name;
}

std::string Moments::Next() {
    const std::int64_t id = ActiveSceneId();
    if (id != sceneId) {
        sceneId = id;
        sceneFrames = 0;
        nextPatientShown = false;
        changeFrames = -1;
        taskIndex = -1;
        endFrames = -1;
        if (engine::SceneManager::GetActiveScene().Name() == "MenuScene") ++menus;
    } else {
        ++sceneFrames;
    }
    auto* game = dynamic_cast<Game*>(GameLink::Game());
    if (game != nullptr && game->IsActiveAndEnabled()) return InLevel();
    return InMenu();
}

std::string Moments::InMenu() {
    if (engine::SceneManager::GetActiveScene().Name() != "MenuScene") return "";
    if (sceneFrames == Frames(SettledSeconds))
        return Once(menus == 1 ? "menu-first-launch" : "menu-completed");
    auto* ui = engine::FindObjectOfType<MainMenuUi>();
    engine::Button* next = ui ? ui->nextPatientButton.Get() : nullptr;
    const bool shown = next != nullptr && next->GetGameObject()->ActiveInHierarchy();
    if (shown) nextPatientShown = true;
    if (nextPatientShown && !shown && changeFrames < 0) changeFrames = 0;
    // The post-increment compares before it counts: the call that finds the button gone is frame
    // 0, and at 60 frames a second the name comes 42 calls later.
    if (changeFrames >= 0 && changeFrames++ == Frames(ChairChangeSeconds)) return Once("menu-chair-change");
    return "";
}

std::string Moments::InLevel() {
    // Next has already checked that this cast succeeds, so the result is used directly.
    auto& game = *dynamic_cast<Game*>(GameLink::Game());
    if (game.IsLevelFinished()) {
        if (++endFrames == Frames(CelebrationSeconds)) return Once("gamescene-level-end");
        return "";
    }
    if (sceneFrames == Frames(LevelStartSeconds)) return Once("gamescene-level-start");
    if (game.CurrentTaskIndex() != taskIndex) {
        taskIndex = game.CurrentTaskIndex();
        workFrames = 0;
        pullFrames = 0;
    }
    const Action action = game.CurrentTaskAction();
    if (action == Action::Pull) {
        if (game.IsPaused() && ++pullFrames == Frames(PullSeconds)) return Once(TaskName(action));
        return "";
    }
    Tool* tool = game.toolBox ? game.toolBox->CurrentTool() : nullptr;
    // The counter moves only while the tool touches, so a lifted tool pauses the count instead of
    // restarting it; a new task restarts it.
    if (tool != nullptr && tool->Touching() && ++workFrames == Frames(WorkSeconds))
        return Once(TaskName(action));
    return "";
}

}  // namespace Molaris::Autoplay
