#include "screens/menu/MainMenuUi.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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

float MainMenuUi::FittingFontSize(std::string_view text, float width, float fontSize) {
    if (text.empty() || width <= 0.0f) return fontSize;
    return std::min(fontSize, width / (static_cast<float>(text.size()) * HeaderGlyphEms));
}

void MainMenuUi::SetHeader(std::string text) {
    if (!levelText) return;
    if (headerFontSize <= 0.0f) headerFontSize = levelText->FontSize();
    if (const auto* rect = levelText->GetGameObject()->GetComponent<engine::RectTransform>()) {
        levelText->SetFontSize(FittingFontSize(text, rect->GetRect().width, headerFontSize));
    }
    levelText->SetText(std::move(text));
}

}  // namespace Molaris
