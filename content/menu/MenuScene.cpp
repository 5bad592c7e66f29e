/*
 * Assembles the menu scene in code and registers its builder under MenuSceneName. Chairs, light,
 * camera and interface are created first, and the resulting pointers are gathered in one MenuScene
 * record from which the menu logic and its interface are then wired. The camera is moved by a
 * small state machine whose clips share ChairSpacing with the placing of the chairs, so the view
 * stops exactly at the chairs. The patients must be registered before a build that loads the
 * shipped roster, which is why registration does that before it hands over the scene builder.
 */
#include "content/menu/MenuScene.h"
#include "content/dev/DevMenuHosting.h"

#include <string>

#include "content/hud/HudPictures.h"
#include "content/menu/ChairBuilder.h"
#include "content/patients/PatientBuilder.h"
#include "content/patients/Roster.h"
#include "content/sounds/SoundBank.h"
#include "content/ui/UiBuilding.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/UiObject.h"

namespace Molaris::Content {

namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The camera stands in front of the chairs on +Z and tilts down by the pitch. At 3.5 away, 11
// degrees lowers the line of sight by about 0.68, so the view centres about 0.92 above the floor
// at the chairs, a little over the seat height of 0.55. Change the three values together.
constexpr float CameraHeight = 1.6f;
constexpr float CameraDistance = 3.5f;
constexpr float CameraPitch = 11.0f;

// A clip that keeps the camera at the chair at `x`.
std::shared_ptr<AnimationClip> HoldClip(const char* name, float x) {
    // Only X gets a curve, under the empty path that means the animated object itself. Height,
    // depth and tilt are left as the scene builder set them.
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLegacy(false);
    clip->SetLength(1.0f);
    clip->SetCurve("", ClipProperty::LocalPositionX, AnimationCurve::Constant(0.0f, 1.0f, x));
    return clip;
}

// The travel from the first chair to the second. Both ends of the X curve equal the values of the
// hold clips, 0 and ChairSpacing, and the height starts and ends at CameraHeight, so the camera
// does not jump when the states change. Halfway, at 0.8 s, it is at X 1.6 and height 1.72.
std::shared_ptr<AnimationClip> ChangeClip() {
    auto clip = std::make_shared<AnimationClip>("ChangePatients");
    clip->SetLegacy(false);
    clip->SetLength(ChairChangeSeconds);
    clip->SetCurve("", ClipProperty::LocalPositionX,
                   AnimationCurve::EaseInOut(0.0f, 0.0f, ChairChangeSeconds, ChairSpacing));
    // A small lift on the way, as a camera on a dolly sways.
    clip->SetCurve("", ClipProperty::LocalPositionY,
                   AnimationCurve({engine::Keyframe(0.0f, CameraHeight),
                                   engine::Keyframe(ChairChangeSeconds * 0.5f, CameraHeight + 0.12f),
                                   engine::Keyframe(ChairChangeSeconds, CameraHeight)}));
    return clip;
}

// Three states in a line: the trigger leaves FirstChair, and Change goes on to SecondChair by
// itself when its clip has run. Nothing leads back from SecondChair, so one built scene plays the
// change once. The trigger's name comes from MainMenu, which keeps the two in step.
std::shared_ptr<engine::AnimatorController> CameraController(const std::shared_ptr<AnimationClip>& change) {
    const std::string trigger(MainMenu::ChangePatinetsTrigger);
    auto controller = std::make_shared<engine::AnimatorController>("MenuCamera");
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("FirstChair", HoldClip("AtFirstChair", 0.0f))
        .AddTransition("Change")
        .AddCondition(engine::AnimatorConditionMode::If, 0, trigger);
    controller->AddState("Change", change).AddExitTransition("SecondChair");
    controller->AddState("SecondChair", HoldClip("AtSecondChair", ChairSpacing));
    controller->SetDefaultState("FirstChair");
    return controller;
}

engine::StyledText* Label(const char* name, engine::Transform* parent, const char* text, float size,
                          Vector2 box) {
    auto* label =
        AddBoldLabel<engine::StyledText>(UiBox(name, parent, {0.5f, 0.5f}, box, {0, 0}), text, size);
    // Keeps the text on one line, even when it is wider than its box.
    label->SetWordWrapping(false);
    return label;
}

// A big rounded-looking button: a darker rim under a coloured face, with a bold label.
engine::Button* BigButton(const char* name, engine::Transform* parent, const char* text, Color face,
                          Color rim) {
    // Every button made here sits at the same place above the bottom edge and starts inactive, so
    // two of them shown together would cover each other.
    GameObject* object = UiBox(name, parent, {0.5f, 0.0f}, {420, 120}, {0, 120});
    object->AddComponent<engine::Image>()->SetColor(rim);
    // The face is 16 lower than the rim and raised by 6, which leaves 2 of the rim above it and 14
    // below: the thick lower edge makes the button look raised.
    GameObject* top = UiBox("Face", object->GetTransform(), {0.5f, 0.5f}, {408, 104}, {0, 6});
    auto* faceImage = top->AddComponent<engine::Image>();
    faceImage->SetColor(face);
    auto* button = object->AddComponent<engine::Button>();
    // The button sits on the rim's object but tints the face, so its state shows on the coloured
    // part.
    button->SetTargetGraphic(faceImage);
    Label("Label", top->GetTransform(), text, 54, {400, 100});
    object->SetActive(false);
    return button;
}

}  // namespace

MenuScene BuildMenuScene(const MenuSceneSettings& settings) {
    // Everything is wired before any Awake runs; the menu's opening then finds its whole scene.
    engine::Runtime::BuildScope scope;
    MenuScene scene;

    GameObject* world = GameObject::Create("Surgery");
    BuildSurgeryRoom(world->GetTransform(), ChairSpacing);
    scene.currentChair = BuildDentistChair("CurrentChair", world->GetTransform(), Vector3(0, 0, 0));
    scene.nextChair = BuildDentistChair("NextChair", world->GetTransform(), Vector3(ChairSpacing, 0, 0));

    GameObject* sun = GameObject::Create("Sun");
    // Shines down and towards -Z, from the camera's side, so it lights the fronts of the chairs,
    // which face +Z.
    sun->GetTransform()->SetEulerAngles(Vector3(48.0f, 160.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>(engine::LightType::Directional);
    light->SetColor(Color(1.0f, 0.97f, 0.92f, 1.0f));
    light->SetIntensity(1.1f);

    // The camera looks at the first chair from the front; its animator takes it to the second.
    GameObject* cameraObject = GameObject::Create("MainCamera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    // The camera has no parent, so the local positions in its clips are also world positions. No
    // clip moves Z, and CameraDistance holds for the whole ride.
    cameraObject->GetTransform()->SetPosition(Vector3(0.0f, CameraHeight, CameraDistance));
    cameraObject->GetTransform()->SetEulerAngles(Vector3(CameraPitch, 180.0f, 0.0f));
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    scene.camera->SetFieldOfView(46.0f);
    scene.camera->SetNearClipPlane(0.05f);
    scene.camera->SetFarClipPlane(60.0f);
    scene.camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor(Color(0.78f, 0.9f, 0.95f, 1.0f));
    scene.changeAnimation = ChangeClip();
    scene.cameraAnimator = cameraObject->AddComponent<engine::Animator>();
    // The controller plays the same clip object that the menu receives below as changeAnimation,
    // so both work with one length.
    scene.cameraAnimator->SetRuntimeAnimatorController(CameraController(scene.changeAnimation));

    // The header and the two buttons; the event system turns the mouse and fingers into clicks on them.
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Canvas* canvas = CreateScaledCanvas("MenuUi");
    // An opaque banner with a darker rim, so nothing of the room shows through the header.
    GameObject* ribbon = UiBox("HeaderRibbon", canvas->GetTransform(), {0.5f, 1.0f}, {600, 120}, {0, -90});
    ribbon->AddComponent<engine::Image>()->SetSprite(
        MakePillPicture(Color(0.12f, 0.5f, 0.62f, 1.0f), 600, 120));
    scene.header = Label("LevelText", ribbon->GetTransform(), "", 76, {560, 112});
    scene.startLevelButton = BigButton("StartLevelButton", canvas->GetTransform(), "PLAY",
                                       Color(0.35f, 0.8f, 0.35f, 1.0f), Color(0.18f, 0.52f, 0.2f, 1.0f));
    scene.nextPatientButton = BigButton("NextPatientButton", canvas->GetTransform(), "NEXT PATIENT",
                                        Color(1.0f, 0.62f, 0.2f, 1.0f), Color(0.78f, 0.4f, 0.1f, 1.0f));

    AddSceneFadeIn();

    GameObject* menuObject = GameObject::Create("MainMenu");
    scene.mainMenu = menuObject->AddComponent<MainMenu>();
    scene.mainMenuUi = canvas->GetGameObject()->AddComponent<MainMenuUi>();
    // The menu and its interface point at each other, so neither can be complete when it is
    // created. Both are filled in here, while the build scope still holds back Awake.
    MainMenuUi& ui = *scene.mainMenuUi;
    ui.startLevelButton = scene.startLevelButton;
    ui.nextPatientButton = scene.nextPatientButton;
    ui.levelText = scene.header;
    ui.mainMenuController = scene.mainMenu;

    MainMenu& menu = *scene.mainMenu;
    menu.mainMenuUi = scene.mainMenuUi;
    menu.changeAnimation = scene.changeAnimation;
    // Without a roster in the settings the shipped one is loaded. That needs RegisterPatients to
    // have run, and an unusable roster ends the build with a FormatException.
    menu.characters = settings.characters ? settings.characters : LoadRoster();
    menu.currentChair = scene.currentChair;
    menu.nextChair = scene.nextChair;
    menu.cameraAnimator = scene.cameraAnimator;
    menu.happyAnimators = HappyBodyControllers();
    menu.sadAnimators = SadBodyControllers();
    menu.characterAvatar = PatientAvatar();
    // The celebration after a level: the treated patient's chair showers confetti.
    for (const auto& confetti : scene.currentChair->confettis) menu.cofettis.push_back(confetti);
    return scene;
}

void RegisterMenuScene() {
    RegisterPatients();
    RegisterSounds();
    // The builder ignores the scene it is handed, because BuildMenuScene creates its objects in
    // the active scene.
    engine::SceneManager::RegisterScene(std::string(MenuSceneName),
                                        [](engine::Scene&) { HostDevMenu(BuildMenuScene()); });
}

}  // namespace Molaris::Content
