/*
 * Runs the menu from opening to level start, with GameState carrying data between scenes. Awake
 * branches on the completed flag, seats one or two figures through SeatPatient, then replaces
 * GameState::character with the waiting patient's look. After a completed level the start button
 * appears only once MainMenu_SwitchPatients has run its routine; otherwise Awake shows it at once.
 */
#include "screens/menu/MainMenu.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/leveling/CharacterSettings.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "screens/menu/MainMenuUi.h"

namespace Molaris {

using Leveling::CharacterSettings;
using Leveling::FullBody;
using Leveling::GameState;

namespace {

// A random index below n, from the engine's shared generator.
int RandomIndexBelow(std::size_t n) {
    return engine::Random::Shared().Range(0, static_cast<int>(n));
}

}  // namespace

void MainMenu::Awake() {
    const auto& roster = characters->All();
    const int r = RandomIndexBelow(roster.size());
    const engine::Prefab& waiting = *roster[static_cast<std::size_t>(r)];

    if (GameState::isLevelCompleted) {
        Progress::LevelCompleted();
        // Cleared once used, so opening the menu again without finishing another level does not
        // advance the progress twice.
        GameState::isLevelCompleted = false;

        engine::GameObject* next = SeatPatient(waiting, *nextChair, sadAnimators);
        *currentCharacter = next->GetComponent<FullBody>();

        // The patient just treated, happy in the first chair (a level entered without the menu has none).
        const std::shared_ptr<CharacterSettings> treated = GameState::character;
        // GameState::character still describes the previous patient here; it is overwritten only
        // at the end of Awake, so this step must stay ahead of that.
        if (treated && treated->features.model)
            SeatPatient(*treated->features.model, *currentChair, happyAnimators);

        // Awake hides neither button, so whether the start button is showing at this point depends
        // on its state in the scene.
        mainMenuUi->SetNextPatientButtonVisuble(true);
        mainMenuUi->SetHeader(std::string(Completed));
        for (const auto& confetti : cofettis) {
            if (confetti) confetti->SetActive(true);
        }
    } else {
        engine::GameObject* figure = SeatPatient(waiting, *currentChair, sadAnimators);
        *currentCharacter = figure->GetComponent<FullBody>();
        mainMenuUi->SetStartLevelButtonVisible(true);
        ShowLevelHeader();
    }

    // The patient now waiting in the chair is the one the level will treat.
    auto settings = std::make_shared<CharacterSettings>();
    // Needs a FullBody on the root object of the seated figure, because GetComponent was asked of
    // the root alone.
    const FullBody& patient = **currentCharacter;
    settings->features.faceType =
        patient.IsMale() ? CharacterSettings::FaceType::Male : CharacterSettings::FaceType::Female;
    // The same r picked the seated figure, so index and model name the template that the materials
    // and meshes below were read from.
    settings->features.index = r;
    settings->features.model = roster[static_cast<std::size_t>(r)];
    settings->materials.hair = patient.Hair();
    settings->materials.skin = patient.Skin();
    settings->materials.lips = patient.Lips();
    settings->features.beardMesh = patient.BeardMesh();
    settings->features.moustacheMesh = patient.MoustacheMesh();
    GameState::character = std::move(settings);
}

void MainMenu::OnDestroy() {
    // The time scale is global and outlasts this scene, so it is put back to normal speed for
    // whatever loads next.
    engine::Time::SetTimeScale(1.0f);
}

void MainMenu::MainMenu_StartLevel() {
    engine::SceneManager::LoadScene(std::string(LevelSceneName));
}

void MainMenu::MainMenu_SwitchPatients() {
    mainMenuUi->SetNextPatientButtonVisuble(false);
    cameraAnimator->SetTrigger(ChangePatinetsTrigger);
    StartRoutine(ShowStartAfterChange());
}

engine::GameObject* MainMenu::SeatPatient(
    const engine::Prefab& model, Chair& chair,
    const std::vector<std::shared_ptr<engine::AnimatorController>>& controllers) {
    engine::GameObject* figure = engine::Instantiate(*model.Root(), chair.PatientContainer());
    engine::Animator* animator = figure->GetComponentInChildren<engine::Animator>(true);
    // A model without an animator gets one on its root, so the controller and avatar below always
    // have a target.
    if (!animator) animator = figure->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(
        controllers[static_cast<std::size_t>(RandomIndexBelow(controllers.size()))]);
    animator->SetAvatar(characterAvatar);
    return figure;
}

void MainMenu::ShowLevelHeader() {
    // The stored level counts from zero: a stored 4 is shown as "LEVEL 5".
    mainMenuUi->SetHeader(engine::Format(LevelFormat, Progress::Level() + 1));
}

engine::Routine MainMenu::ShowStartAfterChange() {
    // The wait is timed by the clip's length, not by the camera animator itself, so the clip must
    // match the move that the trigger starts.
    co_await engine::WaitForSeconds(changeAnimation->Length());
    mainMenuUi->SetStartLevelButtonVisible(true);
    ShowLevelHeader();
}

}  // namespace Molaris
