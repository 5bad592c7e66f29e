// The shipped menu scene: it builds from the shipped roster, opens on the first chair, changes chairs with
// the camera's "Change" clip, and celebrates a completed level.

#include <gtest/gtest.h>

#include <memory>

#include "content/menu/MenuScene.h"
#include "content/patients/Roster.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiModule.h"
#include "game/leveling/CharacterSettings.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Content {
namespace {

using Leveling::GameState;

// Registers the real menu scene and an empty game scene, so that a test can follow the way from
// one to the other by the active scene's name without building a level.
class MenuSceneTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        RegisterMenuScene();
        // Pressing start loads a scene by this name, so it has to be registered even though
        // nothing in it is needed.
        engine::SceneManager::RegisterScene("GameScene", [](engine::Scene&) {});
    }

    // Finds the menu in the scene that is loaded now. Call it again after each load, since a
    // pointer from before belongs to the old scene. Only mainMenu is filled in, and it is null
    // when there is no such object, so tests assert on it first.
    MenuScene Scene() {
        MenuScene scene;
        auto* menuObject = engine::GameObject::Find("MainMenu");
        scene.mainMenu = menuObject ? menuObject->GetComponent<MainMenu>() : nullptr;
        return scene;
    }

    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
};

TEST_F(MenuSceneTest, BuildsWiredAndOpensOnTheFirstChair) {
    runner.Start("MenuScene");
    MainMenu* menu = Scene().mainMenu;
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->mainMenuUi.Get(), nullptr);
    ASSERT_NE(menu->currentChair.Get(), nullptr);
    ASSERT_NE(menu->nextChair.Get(), nullptr);
    ASSERT_NE(menu->cameraAnimator.Get(), nullptr);
    ASSERT_NE(menu->changeAnimation, nullptr);
    EXPECT_FALSE(menu->sadAnimators.empty());
    EXPECT_FALSE(menu->happyAnimators.empty());
    EXPECT_FALSE(menu->cofettis.empty());
    ASSERT_NE(engine::Camera::Main(), nullptr);
    // The menu holds the whole roster, and RosterTest asks for the same minimum of six.
    EXPECT_GE(menu->characters->All().size(), 6u);

    const MainMenuUi& ui = *menu->mainMenuUi;
    EXPECT_EQ(ui.levelText->GetText(), "LEVEL 1");
    EXPECT_TRUE(ui.startLevelButton->GetGameObject()->ActiveSelf());
    // Start and next patient exclude each other: with no completed level, only start is offered.
    EXPECT_FALSE(ui.nextPatientButton->GetGameObject()->ActiveSelf());
    ASSERT_NE(menu->CurrentCharacter(), nullptr);
    EXPECT_TRUE(menu->CurrentCharacter()->GetTransform()->IsChildOf(menu->currentChair->PatientContainer()));
    // Opening the menu also records the seated patient in the static game state, including the
    // materials that give the look.
    ASSERT_NE(GameState::character, nullptr);
    EXPECT_NE(GameState::character->materials.skin, nullptr);
    EXPECT_NE(GameState::character->materials.hair, nullptr);
    EXPECT_NE(GameState::character->materials.lips, nullptr);

    // The sad body animation runs on the seated figure.
    runner.RunFrames(30);
    // The expected name is read from the figure's own controller, so the check holds whichever
    // controller the figure was given. It asks that the first state of the first layer is still
    // the current one after 30 frames.
    EXPECT_TRUE(
        menu->CurrentCharacter()->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
            menu->CurrentCharacter()
                ->GetComponent<engine::Animator>()
                ->RuntimeAnimatorController()
                ->Layers()[0]
                .states[0]
                .name));
}

TEST_F(MenuSceneTest, AfterACompletedLevelTheCameraMovesToTheNextPatient) {
    // A first pass through the menu records the patient the level then treats.
    runner.Start("MenuScene");
    // The flag has to be set before the scene is loaded again, because the menu built by that load
    // is the one that celebrates.
    GameState::isLevelCompleted = true;
    engine::SceneManager::LoadScene("MenuScene");
    runner.Step();

    MainMenu* menu = Scene().mainMenu;
    ASSERT_NE(menu, nullptr);
    const MainMenuUi& ui = *menu->mainMenuUi;
    EXPECT_EQ(ui.levelText->GetText(), "COMPLETED");
    // The stored level counts from 0 and the label from 1: the first run shows LEVEL 1 for level
    // 0, and level 1 is shown as LEVEL 2 at the end.
    EXPECT_EQ(Progress::Level(), 1);
    // The current character is already the next patient, waiting in the second chair, while the
    // treated one still sits alone in the first.
    EXPECT_TRUE(menu->CurrentCharacter()->GetTransform()->IsChildOf(menu->nextChair->PatientContainer()));
    EXPECT_EQ(menu->currentChair->PatientContainer()->ChildCount(), 1);
    auto* fx = menu->cofettis[0]->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(fx, nullptr);
    runner.RunFrames(20);
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_GT(fx->ParticleCount(), 0);

    engine::Transform* camera = engine::Camera::Main()->GetTransform();
    // Taken before the button is pressed, because the check below measures how far the camera
    // travelled and not where it stands.
    const float startX = camera->Position().x;
    ASSERT_TRUE(ui.nextPatientButton->Press());
    // Turns the clip's length into frames at 60 a second and adds ten to spare, so the camera has
    // come to rest. A change of 1.5 s would run 90 + 10 = 100 frames.
    runner.RunFrames(static_cast<int>(ChairChangeSeconds * 60.0f) + 10);
    EXPECT_NEAR(camera->Position().x - startX, ChairSpacing, 1e-3f);
    EXPECT_NEAR(menu->nextChair->GetTransform()->Position().x, camera->Position().x, 1e-3f)
        << "the camera ends in front of the second chair";
    EXPECT_TRUE(ui.startLevelButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ui.levelText->GetText(), "LEVEL 2");

    ASSERT_TRUE(ui.startLevelButton->Press());
    runner.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "GameScene");
}

// Where a button is drawn on the screen, as the player sees it.
engine::Vector2 ScreenCentreOf(const engine::Button& button) {
    // Takes the first drawn item that belongs to the button's object and returns the middle of its
    // rectangle: x 100 and width 80 give 140. A button that isn't drawn is recorded as a failure,
    // but the test goes on with a zero position.
    for (const engine::UiDrawItem& item : engine::UiModule::Get().BuildDrawList()) {
        if (item.object.Get() != button.GetGameObject()) continue;
        return {item.screenRect.x + item.screenRect.width * 0.5f,
                item.screenRect.y + item.screenRect.height * 0.5f};
    }
    ADD_FAILURE() << "button not drawn";
    return {};
}

class MenuSceneInputTest : public MenuSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuSceneInputTest, ATapOnTheStartButtonStartsTheLevel) {
    const bool touch = GetParam();
    // The two flags are opposites, so each run has one kind of input only. The backend is in place
    // before the scene starts.
    auto& script = engine::Input::UseBackend<engine::ScriptedInput>(touch, !touch);
    runner.Start("MenuScene");
    runner.RunFrames(3);
    MainMenu* menu = Scene().mainMenu;
    ASSERT_NE(menu, nullptr);
    const engine::Vector2 at = ScreenCentreOf(*menu->mainMenuUi->startLevelButton);
    // Beside the button nothing happens; on it the level loads.
    const std::int64_t frame = engine::Time::FrameCount() + 1;
    script.Press(frame, {at.x, at.y + 200.0f}).Release(frame + 1, {at.x, at.y + 200.0f});
    runner.RunFrames(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "MenuScene");
    // Counted afresh, because the four frames just run have used up the earlier numbers.
    const std::int64_t next = engine::Time::FrameCount() + 1;
    script.Press(next, at).Release(next + 1, at);
    runner.RunFrames(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "GameScene");
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, MenuSceneInputTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
}  // namespace Molaris::Content
