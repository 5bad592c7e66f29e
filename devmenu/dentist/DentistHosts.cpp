/*
 * Connects the two menu contents to a running scene. DentistLevelHost writes the reported choices
 * to the shared settings record and changes the scene to match, with ApplyLook as the one place
 * that paints the patient and the teeth; DentistMenuHost looks after the camera background. Both
 * connect their listeners before they hand the content to the menu. Since the record outlives the
 * scene, loading the level again runs Start again, and ApplyLook puts the earlier choices back on
 * the new objects.
 */
#include "devmenu/dentist/DentistHosts.h"

#include "devmenu/DevCanvas.h"
#include "devmenu/DevMenuManager.h"
#include "devmenu/dentist/DentistDevContent.h"
#include "devmenu/dentist/DentistMenuDevContent.h"
#include "engine/core/RuntimeResets.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "game/configuration/Config.h"
#include "game/leveling/Progress.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"

namespace Dev {

namespace {

using engine::Color;
using Molaris::Character;

// Skips a missing renderer or one with too few materials: slot 1 needs at least two.
void Tint(engine::Renderer* renderer, Color colour, int slot = 0) {
    if (renderer && static_cast<int>(renderer->SharedMaterials().size()) > slot)
        Character::ApplyColor(renderer, colour, slot);
}

}  // namespace

// The reset assigns new values to the same object, so references kept by the listeners stay valid
// across it.
CheatSettings& RunCheatSettings() {
    static CheatSettings settings;
    static engine::RuntimeResetHook reset("Dev cheat settings", [] { settings = CheatSettings{}; });
    return settings;
}

// ---- level ----

void DentistLevelHost::Start() {
    CheatSettings& settings = RunCheatSettings();
    // Read before ApplyLook can switch them, so the content gets the scene's own state; a missing
    // face or renderer counts as hidden.
    const bool moustache = face && face->moustache && face->moustache->Enabled();
    const bool beard = face && face->beard && face->beard->Enabled();
    const auto levels = game ? game->levels : std::vector<std::shared_ptr<Molaris::Leveling::LevelData>>{};
    ApplyLook();
    Listen();
    DevMenu::DevMenuManager::Initialize(
        std::make_shared<DentistDevContent>(settings, levels, moustache, beard));
    if (openAtStart) DevMenu::DevCanvas::Template().Instance()->ChangeDevMenuVisibility(true);
}

void DentistLevelHost::Listen() {
    CheatSettings& s = RunCheatSettings();
    // The base class is named because this class's own Listen hides the inherited one.
    Behaviour::Listen(DentistDevContent::OnDevContentActivated(), [this](bool shown) { MenuShown(shown); });
    Behaviour::Listen(DentistDevContent::OnChangeEnabledGUI(), [this, &s](bool on) {
        s.showInterface = on;
        if (hud) hud->SetActive(on);
    });
    Behaviour::Listen(DentistDevContent::OnCrossActivated(), [this, &s](bool on) {
        s.enableTouchCross = on;
        ShowCross(on);
    });
    Behaviour::Listen(DentistDevContent::OnChangeToolVerticalK(), [this](float v) { SetToolSpeed(true, v); });
    Behaviour::Listen(DentistDevContent::OnChangeToolHorizontalK(),
                      [this](float v) { SetToolSpeed(false, v); });
    // Ties a colour event to the settings field it fills: the choice is stored first, then
    // ApplyLook repaints from the record.
    auto colour = [this](engine::EventSource<Color> source, std::optional<Color> CheatSettings::*field) {
        Behaviour::Listen(source, [this, field](Color c) {
            RunCheatSettings().*field = c;
            ApplyLook();
        });
    };
    colour(DentistDevContent::OnSkinColorChaned(), &CheatSettings::skin);
    colour(DentistDevContent::OnLipsColorChanged(), &CheatSettings::lips);
    colour(DentistDevContent::OnGumsColorChanged(), &CheatSettings::gums);
    colour(DentistDevContent::OnInnerMouthColorChanged(), &CheatSettings::innerMouth);
    colour(DentistDevContent::OnHairColorChanged(), &CheatSettings::hair);
    colour(DentistDevContent::OnDirtColorChanged(), &CheatSettings::dirt);
    colour(DentistDevContent::OnInsertToothColorChanged(), &CheatSettings::insert);
    colour(DentistDevContent::OnRemoveToothColorChanged(), &CheatSettings::deadTooth);
    colour(DentistDevContent::OnBlinkColorChanged(), &CheatSettings::blink);
    // Only stored, so that a rebuilt menu's slider starts at this value.
    Behaviour::Listen(DentistDevContent::OnBlinkChanged(),
                      [](float v) { RunCheatSettings().blinkFrequency = v; });
    Behaviour::Listen(DentistDevContent::OnMoustacheVisibilityChanged(), [this](bool on) {
        RunCheatSettings().showMoustache = on;
        ApplyLook();
    });
    Behaviour::Listen(DentistDevContent::OnBeardVisibilityChanged(), [this](bool on) {
        RunCheatSettings().showBeard = on;
        ApplyLook();
    });
    Behaviour::Listen(DentistDevContent::OnLevelSelected(), [this](int index) {
        // The level run picks levels[Level mod count]: storing the index picks the chosen one.
        if (!game || index < 0 || index >= static_cast<int>(game->levels.size())) return;
        // Stored before the load, so the scene that starts next finds the new number.
        Molaris::Progress::SetLevel(index);
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name());
    });
}

// Repaints from the record and may run any number of times. An unset field leaves its objects
// alone, so the scene's own look stays until a choice is made.
void DentistLevelHost::ApplyLook() {
    const CheatSettings& s = RunCheatSettings();
    if (Molaris::Face* f = face.Get()) {
        if (s.skin) Tint(f->face.Get(), *s.skin, Character::SkinMaterialIndex);
        if (s.lips) Tint(f->face.Get(), *s.lips, Character::LipsMaterialIndex);
        for (const auto& r : f->gums)
            if (s.gums) Tint(r.Get(), *s.gums);
        for (const auto& r : f->innerMouth)
            if (s.innerMouth) Tint(r.Get(), *s.innerMouth);
        if (s.hair) {
            Tint(f->moustache.Get(), *s.hair);
            Tint(f->beard.Get(), *s.hair);
        }
        if (s.showMoustache && f->moustache) f->moustache->SetEnabled(*s.showMoustache);
        if (s.showBeard && f->beard) f->beard->SetEnabled(*s.showBeard);
    }
    if (!game) return;
    for (const auto& tooth : game->tooths) {
        if (!tooth) continue;
        // Null for a tooth without this child; its insert colour is still handled below.
        engine::Transform* pieces = tooth->GetTransform()->Find(Molaris::Dirt::ContainerName);
        if (pieces && s.dirt) {
            for (engine::Renderer* r :
                 pieces->GetGameObject()->GetComponentsInChildren<engine::Renderer>(true))
                Tint(r, *s.dirt);
        }
        if (auto* pull = tooth->GetComponent<Molaris::Pull>();
            pull && s.insert && pull->insertedToothMaterial)
            pull->insertedToothMaterial->SetMainColor(*s.insert);
    }
}

// The choice is recorded even when there is no tuning to change. Otherwise a vertical 0.3 sets
// toolVerticalMoveK to 0.3 in the copy, and the other values are carried over.
void DentistLevelHost::SetToolSpeed(bool vertical, float value) {
    CheatSettings& s = RunCheatSettings();
    (vertical ? s.verticalSpeed : s.horizontalSpeed) = value;
    if (!Molaris::Configuration::Config::HasInstance()) return;
    // The tuning is shared and read-only: a changed copy replaces it for the rest of the run.
    auto tuned = std::make_shared<Molaris::Configuration::Config>(Molaris::Configuration::Config::Instance());
    (vertical ? tuned->inputConfig.toolVerticalMoveK : tuned->inputConfig.toolHorizontalMoveK) = value;
    Molaris::Configuration::Config::SetInstance(std::move(tuned));
}

// Builds the cross on the first switch-on and afterwards only shows or hides it; switching off
// before that does nothing.
void DentistLevelHost::ShowCross(bool on) {
    if (on && !cross) {
        engine::Canvas* canvas = engine::CreateCanvas("TouchCross", 999);
        engine::GameObject* marker = engine::CreateUiObject("Cross", canvas->GetTransform());
        auto* rect = marker->GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({48, 48});
        // A flat 48 x 4 bar and an upright 4 x 48 bar over each other make the plus shape.
        for (engine::Vector2 size : {engine::Vector2(48, 4), engine::Vector2(4, 48)}) {
            engine::GameObject* bar = engine::CreateUiObject("Bar", marker->GetTransform());
            bar->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
            auto* image = bar->AddComponent<engine::Image>();
            image->SetColor(Color(1, 0.1f, 0.1f, 0.9f));
            // The cross sits under the finger, so it must not catch the touches meant for what
            // lies below.
            image->SetRaycastTarget(false);
        }
        cross = marker;
    }
    // The canvas is the marker's parent, so this switches the whole overlay.
    if (cross) cross->GetTransform()->Parent()->GetGameObject()->SetActive(on);
}

void DentistLevelHost::Update() {
    engine::GameObject* marker = cross.Get();
    if (!marker || !marker->ActiveInHierarchy()) return;
    engine::Vector3 at = engine::Input::MousePosition();
    // A touch wins over the mouse position, and only the first touch is followed.
    if (engine::Input::TouchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        at = engine::Vector3(p.x, p.y, 0);
    }
    marker->GetTransform()->SetPosition(engine::Vector3(at.x, at.y, 0));
}

void DentistLevelHost::MenuShown(bool shown) {
    // A repeated report must be ignored: a second opening would save the already disabled state in
    // rigWasEnabled, and closing the menu would then leave the rig off.
    if (shown == menuOpen) return;
    menuOpen = shown;
    Molaris::ToolMove* rig = toolMove.Get();
    if (!rig) return;
    if (shown) {
        rigWasEnabled = rig->Enabled();
        rig->SetEnabled(false);
    } else {
        rig->SetEnabled(rigWasEnabled);
    }
}

void DentistLevelHost::OnDestroy() {
    // The canvas was made without naming a parent, so it is removed by hand along with the host.
    if (cross) engine::Destroy(cross->GetTransform()->Parent()->GetGameObject());
}

// ---- menu ----

void DentistMenuHost::Awake() {
    CheatSettings& settings = RunCheatSettings();
    if (camera) {
        // Remembered before Load and the repaint below; taken later, the reset would restore the
        // saved colour instead of the scene's.
        sceneBackground = camera->BackgroundColor();
        settings.backgroundDefault = sceneBackground;
    }
    settings.Load();
    if (camera && settings.background) camera->SetBackgroundColor(*settings.background);
}

void DentistMenuHost::Start() {
    Listen(Dev::DentistMenuDevContent::OnBackColorChanged(), [this](Color c) {
        CheatSettings& settings = RunCheatSettings();
        settings.background = c;
        settings.Save();
        if (camera) camera->SetBackgroundColor(c);
    });
    Listen(Dev::DentistMenuDevContent::OnResetToDefaultColors(), [this] {
        RunCheatSettings().ResetColorsAndSave();
        if (camera) camera->SetBackgroundColor(sceneBackground);
    });
    // Awake has loaded any saved colour by now, so the content's picker starts on it.
    DevMenu::DevMenuManager::Initialize(std::make_shared<DentistMenuDevContent>(RunCheatSettings()));
    if (openAtStart) DevMenu::DevCanvas::Template().Instance()->ChangeDevMenuVisibility(true);
}

}  // namespace Dev
