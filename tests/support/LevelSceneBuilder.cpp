/*
 * Builds a playable level scene in code for tests, along with the configurations that go with it.
 * BuildLevelScene sets the teeth on an arc around the mouth, adds the tool rig with its camera and
 * the HUD, and finally the level run that ties them together. ToothArcAngle is the one source of
 * tooth angles, shared by the layout and by ToothYaw, so tests can aim at a tooth without
 * repeating the arithmetic. All of it is created inside one build scope, so no Awake sees a
 * half-wired scene.
 */
#include "tests/support/LevelSceneBuilder.h"

#include <cmath>
#include <string>

#include "content/head/HeadBuilder.h"
#include "content/hud/TaskStripBuilder.h"
#include "content/level/LevelWiring.h"
#include "content/tools/ToolRigBuilder.h"
#include "content/tooth/ToothBuilder.h"
#include "content/ui/UiBuilding.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace molaris_testing {

using namespace Molaris;

// Degrees from the middle of the arc. With 5 teeth and a step of 10, index 0 gives -20, index 2
// gives 0 and index 4 gives 20; with 4 teeth the ends are -15 and 15 and no tooth is in the
// middle.
float ToothArcAngle(const LevelSceneSettings& settings, int index) {
    return (static_cast<float>(index) - static_cast<float>(settings.toothCount - 1) * 0.5f) *
           settings.toothAngleStep;
}

float ToothYaw(const LevelSceneSettings& settings, int index) {
    return 180.0f + ToothArcAngle(settings, index);
}

LevelScene BuildLevelScene(const LevelSceneSettings& settings) {
    // Everything is wired before any Awake runs; Awake then runs in creation order.
    engine::Runtime::BuildScope scope;
    LevelScene scene;

    auto* mouth = engine::GameObject::Create("Mouth");
    // The last tooth's angle is also half the width of the arc, since the teeth lie evenly on both
    // sides of zero.
    scene.face = Content::BuildHead(mouth->GetTransform(), settings.arcRadius,
                                    ToothArcAngle(settings, settings.toothCount - 1));
    for (int i = 0; i < settings.toothCount; ++i) {
        const float angle = ToothArcAngle(settings, i) * engine::Mathf::Deg2Rad;
        // Angle 0 lies on +Z at the full radius, and positive angles turn towards +X.
        const engine::Vector3 position(settings.arcRadius * std::sin(angle), 0.0f,
                                       settings.arcRadius * std::cos(angle));
        Content::ToothParts parts =
            Content::BuildTooth("Tooth" + std::to_string(i), mouth->GetTransform(), position);
        // The tooth's front (its -Z) faces out of the arc, towards the tool.
        parts.root->GetTransform()->SetEulerAngles({0.0f, ToothArcAngle(settings, i) + 180.0f, 0.0f});
        scene.teeth.push_back(parts);
    }

    Content::ToolRigSettings rigSettings;
    rigSettings.toolReach = settings.toolReach;
    // What is left between the row of teeth and the tool: a reach of 5 and a radius of 3 give 2.
    // The reach must exceed the radius for this to be positive.
    rigSettings.aimDistance = settings.toolReach - settings.arcRadius;
    rigSettings.cameraDistance = settings.toolReach + 4.0f;
    rigSettings.cameraHeight = 1.0f;
    scene.rig = Content::BuildToolRigWithCamera(rigSettings);

    engine::Canvas* canvas = engine::CreateCanvas("Hud");
    scene.tasksPanel = Content::BuildTasksPanel(canvas->GetTransform());
    auto* label =
        Content::UiBox("CurrentTaskName", canvas->GetTransform(), {0.5f, 1.0f}, {400, 60}, {0, -50});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(36);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    scene.currentTaskName = text;
    scene.tutorial = engine::CreateUiObject("Tutorial", canvas->GetTransform());
    scene.tutorial->AddComponent<engine::Text>("Drag to move the tool")->SetColor(engine::Color::White());
    scene.tutorial->SetActive(false);

    // Comes last because the run is wired from the parts already stored in scene. The levels are
    // set right after it, still inside the build scope and so before Awake.
    Content::AddLevelRun(scene, settings.levelUiFirst ? Content::LevelRunOrder::InterfaceFirst
                                                      : Content::LevelRunOrder::RunFirst);
    scene.game->levels = settings.levels;
    return scene;
}

std::shared_ptr<Configuration::Config> LevelSceneConfig(engine::Vector2 toolVerticalLimits) {
    auto config = std::make_shared<Configuration::Config>();
    config->cleanRadius = 0.35f;
    config->cutRadius = 0.3f;
    auto& input = config->inputConfig;
    input.cameraAngleLimits = {150.0f, 210.0f};
    input.toolFlipAngleBounds = {0.0f, 360.0f};  // the tools keep their side
    input.toolHorizontalMoveK = 0.1f;
    input.toolVerticalMoveK = 0.004f;
    input.toolMoveZonePercent = 100.0f;  // a resting finger never slides the rig
    for (ToolType type : {ToolType::Cleaner, ToolType::Filler, ToolType::Drill, ToolType::Forceps}) {
        input.toolsLimits.push_back({type, {140.0f, 220.0f}, toolVerticalLimits});
    }
    return config;
}

// Work times of 1000 keep a part from being finished during a short test, so the work can be
// observed under way. Inserting stays short at 0.5.
std::shared_ptr<Configuration::Config> EndlessWorkConfig(engine::Vector2 toolVerticalLimits) {
    auto config = LevelSceneConfig(toolVerticalLimits);
    config->targetPartRemoveTime = 1000.0f;
    config->invalidPartRemoveTime = 1000.0f;
    config->fillTime = 1000.0f;
    config->pullTime = 1000.0f;
    config->insertTime = 0.5f;
    return config;
}

}  // namespace molaris_testing
