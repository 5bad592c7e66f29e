#pragma once
// The hosts that bring the dentist contents into the game (development builds, "--dev-menu"): each builds
// its content with the run's cheat settings when it starts, hands it to the menu, and applies what the
// controls report to the scene's objects. The settings record lives for the process, so a rebuilt scene's
// menu starts where the user left it; only the menu background also goes to the preferences store.
//
// Level: face, lip, gum, inner-mouth and hair colours on the patient; moustache and beard shown or hidden;
// the plaque colour on the dirt pieces and the inserted tooth's colour; the tool speeds (a changed copy of
// the tuning, for this run); the HUD shown or hidden; a cross following the finger; a level choice stored
// as the level number and the level loaded again. While the menu is open the tool rig ignores the finger.
// The pulling and blink colours and the blink frequency have no receiver in the game and change nothing.
//
// Menu: the background colour on the camera, saved on every change and restored at the next start; the
// reset puts the scene's own colour back and forgets the saved one.

#include <memory>

#include "devmenu/dentist/CheatSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "game/level/Game.h"
#include "game/rig/ToolMove.h"
#include "screens/face/Face.h"
#include "screens/hud/LevelUi.h"

namespace Dev {

// The run's settings record, shared by both hosts.
CheatSettings& RunCheatSettings();

class DentistLevelHost final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<Molaris::Game> game;
    engine::Ref<Molaris::Face> face;
    engine::Ref<Molaris::ToolMove> toolMove;
    engine::Ref<Molaris::LevelUi> levelUi;
    // The HUD's canvas, switched off to hide the interface.
    engine::Ref<engine::GameObject> hud;
    bool openAtStart = false;

private:
    void Listen();
    void ApplyLook();
    void SetToolSpeed(bool vertical, float value);
    void ShowCross(bool on);
    void MenuShown(bool shown);

    engine::Ref<engine::GameObject> cross;
    bool rigWasEnabled = true;
    bool menuOpen = false;
};

class DentistMenuHost final : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    engine::Ref<engine::Camera> camera;
    bool openAtStart = false;

private:
    engine::Color sceneBackground;
};

}  // namespace Dev
