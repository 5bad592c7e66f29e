#include "screens/menu/MainMenuUi.h"

#include <utility>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "game/level/SoundNames.h"
#include "screens/menu/MainMenu.h"

namespace Molaris {

void MainMenuUi::Awake() {
    if (!mainMenuController) return;
    // The menu is reached through its handle on each click, so a click after the menu is gone does nothing.
    if (startLevelButton) {
        Listen(startLevelButton->onClick(), [this] {
            engine::Audio::PlayOneShot(Sounds::Tap);
            if (MainMenu* menu = mainMenuController.Get()) menu->MainMenu_StartLevel();
        });
    }
    if (nextPatientButton) {
        Listen(nextPatientButton->onClick(), [this] {
            engine::Audio::PlayOneShot(Sounds::Tap);
            if (MainMenu* menu = mainMenuController.Get()) menu->MainMenu_SwitchPatients();
        });
    }
}

void MainMenuUi::SetStartLevelButtonVisible(bool isVisible) {
    if (startLevelButton) startLevelButton->GetGameObject()->SetActive(isVisible);
}

void MainMenuUi::SetNextPatientButtonVisuble(bool isVisible) {
    if (nextPatientButton) nextPatientButton->GetGameObject()->SetActive(isVisible);
}

void MainMenuUi::SetHeader(std::string text) {
    if (levelText) levelText->SetText(std::move(text));
}

}  // namespace Molaris
