/*
 * Puts together a compact playable level: a mouth with a face and an arc of teeth, the tool rig
 * with its camera, the HUD and the level run. BuildLevelScene creates the parts in that order and
 * collects them in a LevelScene, then WireLevelRun passes them to Game and LevelUi, so the record
 * has to be filled by then. ToothArcAngle is the common source for tooth positions, tooth
 * rotations and the rig yaw that ToothYaw returns. LevelSceneConfig separately supplies input
 * limits that fit the default arc.
 */
#include "content/level/LevelSceneBuilder.h"

#include <cmath>
#include <string>

#include "content/hud/TaskStripBuilder.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace Molaris::Content {

namespace {

std::shared_ptr<engine::Material> Colored(const char* name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->SetName(name);
    material->SetMainColor(color);
    return material;
}

engine::MeshRenderer* Drawn(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                            std::vector<std::shared_ptr<engine::Material>> materials,
                            engine::Vector3 position) {
    auto* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(std::move(materials));
    return renderer;
}

// Emits a single burst of 60 particles at time 0 with no steady emission. The object is inactive
// and playOnAwake is off, so it has to be activated and then played explicitly.
engine::ParticleSystem* Confetti(const char* name, engine::Transform* parent, engine::Vector3 position) {
    auto* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 1.5f;
    fx->rateOverTime = 0;
    fx->bursts.push_back({0.0f, 60});
    fx->startColor = engine::Color(1.0f, 0.85f, 0.2f, 1.0f);
    fx->startSize = 0.12f;
    fx->startSpeed = 3.0f;
    object->SetActive(false);
    return fx;
}

}  // namespace

// Centres the row on 0: three teeth 35 degrees apart lie at -35, 0 and 35, four at -52.5, -17.5,
// 17.5 and 52.5. The index isn't checked against toothCount.
float ToothArcAngle(const LevelSceneSettings& settings, int index) {
    return (static_cast<float>(index) - static_cast<float>(settings.toothCount - 1) * 0.5f) *
           settings.toothAngleStep;
}

// Adds half a turn because the tool stands out beyond the arc and points back towards the pivot.
// The three default teeth are aimed at with 145, 180 and 215.
float ToothYaw(const LevelSceneSettings& settings, int index) {
    return 180.0f + ToothArcAngle(settings, index);
}

// The skin material fills two head slots and the FaceMesh, and both gums share one material, so
// editing either recolours every part that uses it. The beard and moustache each get their own
// Hair material and can be coloured separately.
Face* BuildFace(engine::Transform* parent) {
    const auto skin = Colored("Skin", engine::Color(0.96f, 0.8f, 0.69f, 1.0f));
    auto* head = engine::GameObject::Create("Face", parent);
    auto* face = head->AddComponent<Face>();
    auto* transform = head->GetTransform();

    // The head sits behind the teeth, the gums and the mouth around them.
    face->face = Drawn("Head", transform, engine::Primitives::Sphere(4.0f),
                       {skin, Colored("Lips", engine::Color(0.8f, 0.35f, 0.4f, 1.0f)), skin}, {0, 0, -3.0f});
    auto* beard = Drawn("Beard", transform, engine::Primitives::Sphere(1.5f),
                        {Colored("Hair", engine::Color(0.3f, 0.2f, 0.1f, 1.0f))}, {0, -3.0f, 1.0f});
    face->beard = beard;
    face->beardMesh = beard->GetComponent<engine::MeshFilter>();
    auto* moustache = Drawn("Moustache", transform, engine::Primitives::Capsule(0.2f, 1.6f),
                            {Colored("Hair", engine::Color(0.3f, 0.2f, 0.1f, 1.0f))}, {0, 1.6f, 1.2f});
    face->moustache = moustache;
    face->moustacheMesh = moustache->GetComponent<engine::MeshFilter>();

    auto* skinned =
        engine::GameObject::Create("FaceMesh", transform)->AddComponent<engine::SkinnedMeshRenderer>();
    face->faces = {engine::Primitives::Sphere(4.0f), engine::Primitives::Sphere(3.8f)};
    skinned->SetSharedMesh(face->faces[0]);
    skinned->SetSharedMaterials({skin});
    face->faceMesh = skinned;

    const auto gum = Colored("Gums", engine::Color(0.9f, 0.45f, 0.5f, 1.0f));
    face->gums = {Drawn("GumsUp", transform, engine::Primitives::Cube({6, 0.3f, 2}), {gum}, {0, 0.8f, 0}),
                  Drawn("GumsDown", transform, engine::Primitives::Cube({6, 0.3f, 2}), {gum}, {0, -0.8f, 0})};
    face->innerMouth = {Drawn("InnerMouth", transform, engine::Primitives::Quad(6, 2),
                              {Colored("Mouth", engine::Color(0.4f, 0.1f, 0.12f, 1.0f))}, {0, 0, -1.2f})};
    face->completeUpFx = Confetti("CompleteUpFx", transform, {0, 2.0f, 1.0f});
    face->completeDownFx = Confetti("CompleteDownFx", transform, {0, -2.0f, 1.0f});
    return face;
}

LevelScene BuildLevelScene(const LevelSceneSettings& settings) {
    // Everything is wired before any Awake runs; Awake then runs in creation order.
    engine::Runtime::BuildScope scope;
    LevelScene scene;

    auto* mouth = engine::GameObject::Create("Mouth");
    scene.face = BuildFace(mouth->GetTransform());
    for (int i = 0; i < settings.toothCount; ++i) {
        // Angle 0 lies on +Z. With radius 2 the middle tooth is at (0, 0, 2) and the one at 35
        // degrees is near (1.15, 0, 1.64).
        const float angle = ToothArcAngle(settings, i) * engine::Mathf::Deg2Rad;
        const engine::Vector3 position(settings.arcRadius * std::sin(angle), 0.0f,
                                       settings.arcRadius * std::cos(angle));
        ToothParts parts = BuildTooth("Tooth" + std::to_string(i), mouth->GetTransform(), position);
        // The tooth's front (its -Z) faces out of the arc, towards the tool.
        parts.root->GetTransform()->SetEulerAngles({0.0f, ToothArcAngle(settings, i) + 180.0f, 0.0f});
        scene.teeth.push_back(parts);
    }

    ToolRigSettings rigSettings;
    rigSettings.toolReach = settings.toolReach;
    // The gap between tool and teeth, 4 - 2 = 2 by default; toolReach has to exceed arcRadius for
    // the tool to stand in front of the teeth.
    rigSettings.aimDistance = settings.toolReach - settings.arcRadius;
    rigSettings.cameraDistance = settings.toolReach + 4.0f;
    rigSettings.cameraHeight = 1.0f;
    scene.rig = BuildToolRigWithCamera(rigSettings);

    engine::Canvas* canvas = engine::CreateCanvas("Hud");
    scene.tasksPanel = BuildTasksPanel(canvas->GetTransform());
    auto* label = engine::CreateUiObject("CurrentTaskName", canvas->GetTransform());
    auto* labelRect = label->GetComponent<engine::RectTransform>();
    labelRect->SetAnchorMin({0.5f, 1.0f});
    labelRect->SetAnchorMax({0.5f, 1.0f});
    labelRect->SetSizeDelta({400, 60});
    labelRect->SetAnchoredPosition({0, -50});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(36);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    scene.currentTaskName = text;
    scene.tutorial = engine::CreateUiObject("Tutorial", canvas->GetTransform());
    scene.tutorial->AddComponent<engine::Text>("Drag to move the tool")->SetColor(engine::Color::White());
    scene.tutorial->SetActive(false);

    auto* level = engine::GameObject::Create("Level");
    // Awake follows creation order, so this choice decides whether LevelUi or Game wakes first.
    if (settings.levelUiFirst) scene.levelUi = level->AddComponent<LevelUi>();
    scene.game = level->AddComponent<Game>();
    if (!settings.levelUiFirst) scene.levelUi = level->AddComponent<LevelUi>();
    // Runs after both components exist, since it dereferences them. Call it once per scene: it
    // appends to Game's tooths, and a second call would list each tooth twice.
    WireLevelRun(scene);
    // WireLevelRun leaves the levels out; set here, they are in place before Awake.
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
    // At 0.1 degrees per pixel, crossing one default tooth step of 35 degrees takes a drag of 350
    // pixels.
    input.toolHorizontalMoveK = 0.1f;
    input.toolVerticalMoveK = 0.004f;
    input.toolMoveZonePercent = 100.0f;  // a resting finger never slides the rig
    // The default teeth need yaws from 145 to 215, which fit within 140 to 220; five teeth at the
    // same step would reach 110 and 250 and need wider limits.
    for (ToolType type : {ToolType::Cleaner, ToolType::Filler, ToolType::Drill, ToolType::Forceps}) {
        input.toolsLimits.push_back({type, {140.0f, 220.0f}, toolVerticalLimits});
    }
    return config;
}

}  // namespace Molaris::Content
