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
    void SetHeader(std::string text);

    void Awake() override;
};

}  // namespace Molaris
