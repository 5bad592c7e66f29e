/*
 * Joins the level's components to parts built earlier by copying their pointers, so a part
 * recorded in `parts` after the call does not reach the interface or the run.
 */
#include "content/level/LevelWiring.h"

#include "game/level/LevelSounds.h"

namespace Molaris::Content {

void AddLevelRun(LevelParts& parts, LevelRunOrder order) {
    auto* level = engine::GameObject::Create("Level");
    // Exactly one of the two tests on `order` adds the interface; a new order value needs its own
    // branch, because levelUi is dereferenced right after.
    if (order == LevelRunOrder::InterfaceFirst) parts.levelUi = level->AddComponent<LevelUi>();
    parts.game = level->AddComponent<Game>();
    if (order == LevelRunOrder::RunFirst) parts.levelUi = level->AddComponent<LevelUi>();

    LevelUi& ui = *parts.levelUi;
    ui.toolMove = parts.rig.toolMove;
    ui.tasksPanel = parts.tasksPanel;
    ui.face = parts.face;
    ui.game = parts.game;
    // The bar's object wins over the object that carries the text; with neither, taskName is left
    // as it was.
    if (parts.currentTaskBar) {
        ui.taskName = parts.currentTaskBar;
    } else if (parts.currentTaskName) {
        ui.taskName = parts.currentTaskName->GetGameObject();
    }

    level->AddComponent<LevelSounds>()->game = parts.game;

    Game& game = *parts.game;
    game.cameraController = parts.rig.cameraFollower;
    game.toolController = parts.rig.toolMove;
    game.toolBox = parts.rig.toolBox;
    for (const ToothParts& tooth : parts.teeth) game.tooths.emplace_back(tooth.tooth);
    game.currentTaskName = parts.currentTaskName;
    game.tasksPanel = parts.tasksPanel;
    game.tutorial = parts.tutorial;
    game.face = parts.face;
}

}  // namespace Molaris::Content
