#pragma once
// A small level scene built from the content builders: a row of teeth on an arc in front of the tool rig, the
// patient's face around them, the tool rig with its camera, the HUD (task strip, task name, tutorial hint)
// and the level run with its level interface. Used by tests and the headless tools; the shipped scene is
// larger.
//
// Geometry: the rig turns about `pivot`; with the rig's yaw at 180 + a the tool points at the tooth whose
// angle on the arc is a, so ToothYaw(i) is the rig yaw that aims at tooth i. The tooth's centre is at the
// pivot's height; its front faces the tool.

#include <memory>
#include <vector>

#include "content/tools/ToolRigBuilder.h"
#include "content/tooth/ToothBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextGraphic.h"
#include "game/configuration/Config.h"
#include "game/level/Game.h"
#include "game/leveling/LevelData.h"
#include "screens/face/Face.h"
#include "screens/hud/LevelUi.h"
#include "screens/hud/TasksPanel.h"

namespace Molaris::Content {

struct LevelSceneSettings {
    int toothCount = 3;
    float arcRadius = 2.0f;        // distance of the teeth from the pivot
    float toothAngleStep = 35.0f;  // degrees between neighbouring teeth on the arc
    float toolReach = 4.0f;        // distance of the tool from the pivot
    std::vector<std::shared_ptr<Leveling::LevelData>> levels;
    // Creates the level interface before the level run (as the shipped scene does); false builds the other
    // way round.
    bool levelUiFirst = true;
};

struct LevelScene {
    Game* game = nullptr;
    LevelUi* levelUi = nullptr;
    TasksPanel* tasksPanel = nullptr;
    Face* face = nullptr;
    engine::TextGraphic* currentTaskName = nullptr;
    engine::GameObject* tutorial = nullptr;
    ToolRig rig;
    std::vector<ToothParts> teeth;
};

// The arc angle of tooth i (degrees, 0 in the middle) and the rig yaw that aims at it.
float ToothArcAngle(const LevelSceneSettings& settings, int index);
float ToothYaw(const LevelSceneSettings& settings, int index);

// A head with a three-slot face renderer (skin, lips, nose), beard, moustache, gums, inner mouth, a male and
// a female face mesh and two completion effects (inactive, not playing).
Face* BuildFace(engine::Transform* parent);

// Builds everything in the active scene; Awake runs once the whole scene is wired, in creation order.
LevelScene BuildLevelScene(const LevelSceneSettings& settings);

// Wires the level run and the level interface to the other parts of a level scene: any scene record with the
// members of LevelScene (the shipped scene's has them too). The levels to play are the caller's to set.
template <class SceneParts>
void WireLevelRun(SceneParts& scene) {
    scene.levelUi->toolMove = scene.rig.toolMove;
    scene.levelUi->tasksPanel = scene.tasksPanel;
    scene.levelUi->face = scene.face;
    scene.levelUi->game = scene.game;

    Game& game = *scene.game;
    game.cameraController = scene.rig.cameraFollower;
    game.toolController = scene.rig.toolMove;
    game.toolBox = scene.rig.toolBox;
    for (const ToothParts& parts : scene.teeth) game.tooths.emplace_back(parts.tooth);
    game.currentTaskName = scene.currentTaskName;
    game.tasksPanel = scene.tasksPanel;
    game.tutorial = scene.tutorial;
    game.face = scene.face;
}

// Tuning that suits the small scene's geometry: the reaches of the cleaner (0.35) and drill (0.3), a camera
// that follows within 150..210, tools that keep their side, 0.1 degrees of yaw and 0.004 units of height per
// pixel, no side-zone sliding, and every tool turning within 140..220 at the given height range. Times stay
// 0: callers set the ones their run needs.
std::shared_ptr<Configuration::Config> LevelSceneConfig(engine::Vector2 toolVerticalLimits);

}  // namespace Molaris::Content
