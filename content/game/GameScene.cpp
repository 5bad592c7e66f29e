#include "content/game/GameScene.h"
#include "content/dev/DevMenuHosting.h"

#include <cmath>
#include <string>
#include <thread>

#include "content/head/HeadBuilder.h"
#include "content/hud/HudPictures.h"
#include "content/hud/TaskStripBuilder.h"
#include "content/level/LevelWiring.h"
#include "content/materials/Materials.h"
#include "content/menu/MenuScene.h"
#include "content/sounds/SoundBank.h"
#include "content/ui/UiBuilding.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "foundation/debug/CustomDebug.h"
#include "game/leveling/LevelTable.h"

namespace Molaris::Content {

namespace {

// The tools are modelled a hand's size against a tooth of 1 × 1.4 units; shown at this scale they read as a
// dentist's tools next to the patient's teeth.
constexpr float ToolScale = 7.0f;
constexpr float ToolReach = ArchRadius + 1.1f;  // the tool's tip, a little in front of the teeth
constexpr float CameraDistance = ArchRadius + 11.5f;
constexpr float CameraHeight = 1.8f;
constexpr float CameraFieldOfView = 42.0f;  // vertical degrees on the reference screen
constexpr float ToolTilt = 14.0f;           // degrees the tools point upwards

std::shared_ptr<engine::Material> ChangedToothMaterial() {
    auto material = engine::Resources::Load<engine::Material>(ChangedToothMaterialResource);
    return material ? material
                    : GlossyMaterial("ChangedTooth", engine::Color(0.99f, 0.98f, 0.93f, 1.0f), 0.85f);
}

void BuildLights() {
    // A warm key light from above the camera and a cool fill from the side, like a dentist's lamp.
    auto* key = engine::GameObject::Create("Lamp");
    key->GetTransform()->SetEulerAngles({28.0f, 168.0f, 0.0f});
    auto* light = key->AddComponent<engine::Light>(engine::LightType::Directional);
    light->SetColor(engine::Color(1.0f, 0.97f, 0.9f, 1.0f));
    light->SetIntensity(1.15f);
    auto* mouthLight = engine::GameObject::Create("MouthLight");
    mouthLight->GetTransform()->SetPosition({0.0f, 1.5f, ArchRadius + 4.0f});
    auto* point = mouthLight->AddComponent<engine::Light>(engine::LightType::Point);
    point->SetColor(engine::Color(1.0f, 0.95f, 0.9f, 1.0f));
    point->SetIntensity(0.8f);
    point->SetRange(14.0f);
}

}  // namespace

float ArchAngle(int placeInArch) {
    // Place 0 is on the screen's left: the camera looks along -Z, so that is the arc's positive side.
    return (static_cast<float>(TeethPerArch - 1) * 0.5f - static_cast<float>(placeInArch)) * ToothAngleStep;
}

float ToothYaw(int toothIndex) {
    return 180.0f + ArchAngle(toothIndex % TeethPerArch);
}

engine::Vector3 ToothPosition(int toothIndex) {
    const float angle = ArchAngle(toothIndex % TeethPerArch) * engine::Mathf::Deg2Rad;
    const float height = toothIndex < TeethPerArch ? UpperToothHeight : LowerToothHeight;
    return {ArchRadius * std::sin(angle), height, ArchRadius * std::cos(angle)};
}

void RegisterGameResources() {
    RegisterSounds();
    // The drill's target marking: a glowing amber that stands out on enamel and on decay.
    auto target = GlossyMaterial("TargetArea", engine::Color(1.0f, 0.62f, 0.1f, 1.0f), 0.3f);
    target->SetColor("_EmissionColor", engine::Color(0.35f, 0.18f, 0.0f, 1.0f));
    engine::Resources::Register(std::string(TargetAreaMaterialResource), target);
    // The new tooth: brighter and glossier than the patient's own.
    engine::Resources::Register(
        std::string(ChangedToothMaterialResource),
        GlossyMaterial("ChangedTooth", engine::Color(0.99f, 0.98f, 0.93f, 1.0f), 0.85f));
}

void RegisterGameScene() {
    RegisterGameResources();
    engine::SceneManager::RegisterScene(std::string(GameSceneName), [](engine::Scene&) {
        GameSceneSettings settings;
        try {
            settings.levels = LoadShippedLevels();
        } catch (const engine::Exception& e) {
            CustomDebug::LogError(e.Message());
            BuildLevelLoadFailure(e.Message());
            return;
        }
        // The level's sounds are synthesised beside the scene being built (they only compute their samples
        // and register under the clip registry's lock), and are ready when it is.
        const std::jthread sounds(PrepareLevelSounds);
        HostDevMenu(BuildGameScene(settings));
    });
}

std::vector<std::shared_ptr<Leveling::LevelData>> LoadShippedLevels() {
    return Leveling::LevelTable::Load(LevelTableResource, static_cast<std::size_t>(ToothCount))->Levels();
}

LevelLoadFailure* BuildLevelLoadFailure(const std::string& reason) {
    engine::Runtime::BuildScope scope;
    auto* cameraObject = engine::GameObject::Create("MainCamera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color(0.2f, 0.24f, 0.3f, 1.0f));

    engine::Canvas* canvas = CreateScaledCanvas("Hud");
    auto* title =
        AddBoldLabel<engine::Text>(UiBox("Title", canvas->GetTransform(), {0.5f, 0.5f}, {1100, 70}, {0, 140}),
                                   "THE LEVEL COULD NOT BE LOADED", 44);
    title->SetColor(engine::Color(1.0f, 0.8f, 0.35f, 1.0f));
    auto* text = AddBoldLabel<engine::Text>(
        UiBox("Reason", canvas->GetTransform(), {0.5f, 0.5f}, {1100, 260}, {0, -40}), "", 24);
    text->SetColor(engine::Color::White());
    text->SetFontStyle(engine::FontStyle::Normal);
    text->SetWordWrapping(true);

    auto* failure = engine::GameObject::Create("LevelLoadFailure")->AddComponent<LevelLoadFailure>();
    failure->reasonText = text;
    failure->reason = reason;
    failure->menuSceneName = std::string(MenuSceneName);
    return failure;
}

GameScene BuildGameScene(const GameSceneSettings& settings) {
    // The levels first: a table that cannot be loaded leaves no half-built scene behind.
    const std::vector<std::shared_ptr<Leveling::LevelData>> levels =
        settings.levels.empty() ? LoadShippedLevels() : settings.levels;

    engine::Runtime::BuildScope scope;
    GameScene scene;

    BuildLights();

    // The mouth: head, gums and the inside, and the two arches.
    auto* mouth = engine::GameObject::Create("Mouth");
    const float halfArch = ArchAngle(0);
    scene.face = BuildHead(mouth->GetTransform(), ArchRadius, halfArch);
    auto* teeth = engine::GameObject::Create("Teeth", mouth->GetTransform());
    ToothOptions options;
    options.insertedToothMaterial = ChangedToothMaterial();
    for (int i = 0; i < ToothCount; ++i) {
        const bool upper = i < TeethPerArch;
        ToothParts parts =
            BuildTooth("Tooth" + std::to_string(i), teeth->GetTransform(), ToothPosition(i), options);
        // Fronts face out of the arch, towards the tool; the upper teeth hang crown down from their gum.
        parts.root->GetTransform()->SetEulerAngles(
            {0.0f, ArchAngle(i % TeethPerArch) + 180.0f, upper ? 180.0f : 0.0f});
        scene.teeth.push_back(parts);
    }

    ToolRigSettings rigSettings;
    rigSettings.toolReach = ToolReach;
    rigSettings.aimDistance = ToolReach - ArchRadius - 0.5f;
    rigSettings.cameraDistance = CameraDistance;
    rigSettings.cameraHeight = CameraHeight;
    rigSettings.fieldOfView = CameraFieldOfView;
    scene.rig = BuildToolRigWithCamera(rigSettings);
    // The tools come up from below the mouth at a slant, so the camera sees them from the side rather than
    // end on; the box sits a little low so that the ray still meets the teeth at the rig's height.
    auto* box = scene.rig.toolBox->GetTransform();
    box->SetLocalScale(engine::Vector3::One() * ToolScale);
    box->SetLocalEulerAngles({-ToolTilt, 0.0f, 0.0f});
    box->SetLocalPosition(
        box->LocalPosition() +
        engine::Vector3(0.0f, -std::tan(ToolTilt * engine::Mathf::Deg2Rad) * (ToolReach - ArchRadius), 0.0f));
    scene.rig.toolAim->GetTransform()->SetLocalScale(engine::Vector3::One() * ToolScale);
    scene.rig.camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    scene.rig.camera->SetBackgroundColor(engine::Color(0.55f, 0.83f, 0.86f, 1.0f));
    scene.rig.camera->SetFarClipPlane(80.0f);

    // HUD: the task strip on the left, the task's name at the top, the hint at the bottom.
    engine::Canvas* canvas = CreateScaledCanvas("Hud");
    scene.tasksPanel = BuildTasksPanel(canvas->GetTransform());
    // The task's name on a dark rounded bar, so that it reads on the pale face and the teeth.
    auto* nameBar = UiBox("CurrentTaskBar", canvas->GetTransform(), {0.5f, 1.0f}, {300, 70}, {0, -56});
    nameBar->AddComponent<engine::Image>()->SetSprite(
        MakePillPicture(engine::Color(0.1f, 0.24f, 0.36f, 0.9f), 300, 70));
    auto* name = AddBoldLabel<engine::Text>(
        UiBox("CurrentTaskName", nameBar->GetTransform(), {0.5f, 0.5f}, {520, 70}, {0, 0}), "", 44);
    name->SetColor(engine::Color::White());
    scene.currentTaskName = name;
    scene.currentTaskBar = nameBar;

    scene.tutorial = engine::CreateUiObject("Tutorial", canvas->GetTransform());
    Place(scene.tutorial, {0.5f, 0.0f}, {640, 150}, {0, 120});
    auto* hand = engine::CreateUiObject("Finger", scene.tutorial->GetTransform());
    Place(hand, {0.5f, 0.0f}, {48, 48}, {-280, 30});  // just left of the longer hint
    hand->AddComponent<engine::Image>()->SetSprite(MakeBadgePicture(engine::Color(1.0f, 0.86f, 0.3f, 1.0f)));
    auto* hint = AddBoldLabel<engine::Text>(
        UiBox("Hint", scene.tutorial->GetTransform(), {0.5f, 0.0f}, {640, 60}, {0, 30}),
        std::string(engine::Input::TouchSupported() ? TouchHint : MouseHint).c_str(), 30);
    hint->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    scene.tutorial->SetActive(false);

    AddSceneFadeIn();

    // The level run and its ending; the ending listens first, as it does in every level.
    AddLevelRun(scene, LevelRunOrder::InterfaceFirst);

    scene.game->levels = levels;
    return scene;
}

}  // namespace Molaris::Content
