/*
 * Connects the two menu buttons to MainMenu and displays what MainMenu tells it to. Clicks travel
 * from the button to the controller, while visibility and header text come back through the
 * setters, which skip widgets that are not set.
 */
#include "screens/menu/MainMenuUi.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/level/SoundNames.h"
#include "screens/menu/MainMenu.h"

namespace Molaris {

void MainMenuUi::Awake() {
    if (!mainMenuController) return;
    // The menu is reached through its handle on each click, so a click after the menu is gone does nothing.
    if (startLevelButton) {
        Listen(startLevelButton->onClick(), [this] {
            // The tap sound comes before the handle is checked, so it plays even when the menu is
            // gone.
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

// Estimates the line's width as characters times HeaderGlyphEms times font size, and only ever
// shrinks. If HeaderGlyphEms were 0.5, nine characters in a width of 270 would be capped at 60.
float MainMenuUi::FittingFontSize(std::string_view text, float width, float fontSize) {
    if (text.empty() || width <= 0.0f) return fontSize;
    return std::min(fontSize, width / (static_cast<float>(text.size()) * HeaderGlyphEms));
}

void MainMenuUi::SetHeader(std::string text) {
    if (!levelText) return;
    // The designed size is read once, before the first change; measuring from the current size
    // would keep a short header small after a long one.
    if (headerFontSize <= 0.0f) headerFontSize = levelText->FontSize();
    if (const auto* rect = levelText->GetGameObject()->GetComponent<engine::RectTransform>()) {
        levelText->SetFontSize(FittingFontSize(text, rect->GetRect().width, headerFontSize));
    }
    levelText->SetText(std::move(text));
}

}  // namespace Molaris
