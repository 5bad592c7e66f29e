#include "screens/menu/MainMenuUi.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "screens/menu/MainMenu.h"

namespace Molaris {

MainMenuUi::MainMenuUi(const MainMenuUi& other)
    : engine::Behaviour(other),
      startLevelButton(other.startLevelButton),
      nextPatientButton(other.nextPatientButton),
      levelText(other.levelText),
      mainMenuController(other.mainMenuController) {}

void MainMenuUi::Awake() {
    MainMenu* menu = mainMenuController.Get();
    if (!menu) return;
    if (startLevelButton) {
        startHandler = startLevelButton->onClick.AddListener(
            engine::Event<>::Handler::Bind(menu, &MainMenu::MainMenu_StartLevel));
    }
    if (nextPatientButton) {
        switchHandler = nextPatientButton->onClick.AddListener(
            engine::Event<>::Handler::Bind(menu, &MainMenu::MainMenu_SwitchPatients));
    }
}

void MainMenuUi::OnDestroy() {
    if (startLevelButton && startHandler) startLevelButton->onClick.RemoveListener(startHandler);
    if (nextPatientButton && switchHandler) nextPatientButton->onClick.RemoveListener(switchHandler);
    startHandler = nullptr;
    switchHandler = nullptr;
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
