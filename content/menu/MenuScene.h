#pragma once
// The shipped menu scene "MenuScene": a surgery room with two dentist's chairs, the camera whose "Change"
// clip moves the view from the first chair to the second, the header and the start and next-patient buttons,
// and the menu logic wired to the roster, the patients' sad and happy body animations and the confetti.

#include <memory>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "game/leveling/Characters.h"
#include "screens/face/Chair.h"
#include "screens/menu/MainMenu.h"
#include "screens/menu/MainMenuUi.h"

namespace Molaris::Content {

inline constexpr std::string_view MenuSceneName = "MenuScene";
// The distance between the chairs along X, and the camera's chair-change time in seconds.
inline constexpr float ChairSpacing = 3.2f;
inline constexpr float ChairChangeSeconds = 1.6f;

struct MenuSceneSettings {
    // The roster; the shipped "Characters" asset when none.
    std::shared_ptr<Leveling::Characters> characters;
};

struct MenuScene {
    MainMenu* mainMenu = nullptr;
    MainMenuUi* mainMenuUi = nullptr;
    Chair* currentChair = nullptr;
    Chair* nextChair = nullptr;
    engine::Camera* camera = nullptr;
    engine::Animator* cameraAnimator = nullptr;
    std::shared_ptr<engine::AnimationClip> changeAnimation;
    engine::Button* startLevelButton = nullptr;
    engine::Button* nextPatientButton = nullptr;
    engine::TextGraphic* header = nullptr;
};

// Builds the scene into the active scene; every Awake (the menu's opening among them) runs once all of it is
// wired.
MenuScene BuildMenuScene(const MenuSceneSettings& settings = {});

// Registers the roster's patients and the scene builder under MenuSceneName.
void RegisterMenuScene();

}  // namespace Molaris::Content
