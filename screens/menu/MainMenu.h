#pragma once
// The menu scene's logic. When it opens it seats a random patient from the roster, unhappy, in a chair and
// records that patient's look for the level scene's face. After a completed level it first advances the
// stored level, shows the patient just treated happy in the first chair with confetti, seats the new patient
// in the second chair and offers the next-patient button; that button moves the camera to the second chair
// and then offers the start button. Starting loads the level scene.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Routine.h"
#include "game/leveling/Characters.h"
#include "screens/face/Chair.h"
#include "screens/face/FullBody.h"

namespace Molaris {

class MainMenuUi;

class MainMenu : public engine::Behaviour {
public:
    // The camera animator's trigger that moves the view to the second chair.
    static constexpr std::string_view ChangePatinetsTrigger = "Change";
    static constexpr std::string_view LevelSceneName = "GameScene";
    // The header before a level; {0} is the one-based level number.
    static constexpr std::string_view LevelFormat = "LEVEL {0}";
    // The header after a completed level.
    static constexpr std::string_view Completed = "COMPLETED";

    MainMenu() = default;
    MainMenu(const MainMenu& other) = default;

    // Set in the scene.
    engine::Ref<MainMenuUi> mainMenuUi;
    std::shared_ptr<engine::AnimationClip> changeAnimation;  // only its length is used
    std::shared_ptr<Leveling::Characters> characters;
    engine::Ref<Chair> currentChair;
    engine::Ref<Chair> nextChair;
    engine::Ref<engine::Animator> cameraAnimator;
    std::vector<std::shared_ptr<engine::AnimatorController>> happyAnimators;
    std::vector<std::shared_ptr<engine::AnimatorController>> sadAnimators;
    std::shared_ptr<engine::Avatar> characterAvatar;
    std::vector<engine::Ref<engine::GameObject>> cofettis;

    // The figure of the patient to be treated next (set by the opening).
    Leveling::FullBody* CurrentCharacter() const { return currentCharacter->Get(); }

    // Loads the level scene. Bound to the start button.
    void MainMenu_StartLevel();
    // Hides the next-patient button, moves the camera to the second chair and, once the move is over, offers
    // the start button under the level header. Bound to the next-patient button.
    void MainMenu_SwitchPatients();

    // The opening.
    void Awake() override;
    void OnDestroy() override;

private:
    // Copies a patient template under the chair's container and gives its animator a random controller of
    // `controllers` and the shared rig description.
    engine::GameObject* SeatPatient(
        const engine::Prefab& model, Chair& chair,
        const std::vector<std::shared_ptr<engine::AnimatorController>>& controllers);
    void ShowLevelHeader();
    engine::Routine ShowStartAfterChange();

    engine::ResetOnCopy<engine::Ref<Leveling::FullBody>> currentCharacter;  // the one shown this run
};

}  // namespace Molaris
