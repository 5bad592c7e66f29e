#pragma once
// The menu's buttons and header: wires the start and next-patient buttons to the menu logic while it exists.

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris {

class MainMenu;

class MainMenuUi : public engine::Behaviour {
public:
    static constexpr std::string_view LevelSceneName = "GameScene";

    MainMenuUi() = default;
    // A copy binds its own buttons when it is created.
    MainMenuUi(const MainMenuUi& other) = default;

    // Set in the scene.
    engine::Ref<engine::Button> startLevelButton;
    engine::Ref<engine::Button> nextPatientButton;
    engine::Ref<engine::TextGraphic> levelText;
    engine::Ref<MainMenu> mainMenuController;

    void SetStartLevelButtonVisible(bool isVisible);
    void SetNextPatientButtonVisuble(bool isVisible);
    // Shows the header text, at the label's own size or smaller so that it stays inside the label's width.
    void SetHeader(std::string text);

    // The widest average glyph advance of the menu's bold capitals and digits, in ems: the header is sized
    // so that this many ems per character fit the label.
    static constexpr float HeaderGlyphEms = 0.75f;
    // The font size at which `text` fits `width`, at most `fontSize`.
    static float FittingFontSize(std::string_view text, float width, float fontSize);

    void Awake() override;

private:
    float headerFontSize = 0.0f;  // the label's size as built; 0 until the first header
};

}  // namespace Molaris
