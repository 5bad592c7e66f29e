// The level ending on the small level scene: a level without tasks ends while the scene is created, whichever
// of the level interface and the level run comes first, and the ending keeps its timings.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/CanvasGroup.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"
#include "tests/support/LevelSceneBuilder.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris {
namespace {

class LevelUiTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        auto config = std::make_shared<Configuration::Config>();
        config->inputConfig.toolFlipAngleBounds = {0.0f, 360.0f};
        Configuration::Config::SetInstance(config);
        engine::Input::UseBackend<engine::ScriptedInput>();
        engine::SceneManager::RegisterScene("MenuScene", [this](engine::Scene&) {
            ++menuLoads;
            engine::GameObject::Create("Menu");
        });
        settings.levels = {std::make_shared<Leveling::LevelData>()};  // no tasks
    }

    bool MenuActive() const { return engine::SceneManager::GetActiveScene().Name() == "MenuScene"; }

    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    molaris_testing::LevelSceneSettings settings;
    int menuLoads = 0;
};

TEST_F(LevelUiTest, LevelWithoutTasksEndsWhicheverIsCreatedFirst) {
    for (bool levelUiFirst : {true, false}) {
        menuLoads = 0;
        settings.levelUiFirst = levelUiFirst;
        molaris_testing::LevelScene scene;
        engine::SceneManager::RegisterScene(
            "GameScene", [&](engine::Scene&) { scene = molaris_testing::BuildLevelScene(settings); });
        engine::SceneManager::LoadScene("GameScene");
        runner.Step(0.02f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "GameScene");
        EXPECT_TRUE(scene.game->IsLevelFinished()) << levelUiFirst;
        EXPECT_TRUE(Leveling::GameState::isLevelCompleted);
        EXPECT_TRUE(scene.levelUi->EndingStarted()) << levelUiFirst;
        EXPECT_TRUE(runner.RunUntil([&] { return MenuActive(); }, 400, 0.02f)) << levelUiFirst;
        EXPECT_EQ(menuLoads, 1);
        EXPECT_EQ(Progress::Level(), 0);  // the menu advances it, not the level
    }
}

TEST_F(LevelUiTest, EndingParksTheRigFadesTheStripCelebratesAndLoadsTheMenu) {
    molaris_testing::LevelScene scene;
    {
        engine::Runtime::BuildScope scope;  // hold the level start back to turn the rig first
        scene = molaris_testing::BuildLevelScene(settings);
        scene.rig.root->GetTransform()->SetEulerAngles({0, 200, 0});
    }
    // At once: the rig faces the start yaw and no longer follows the finger, and the task's name is gone.
    EXPECT_NEAR(scene.rig.toolMove->Angle(), 180.0f, 1e-3f);
    EXPECT_FALSE(scene.rig.toolMove->Enabled());
    EXPECT_FALSE(scene.currentTaskName->GetGameObject()->ActiveInHierarchy());

    auto* group = scene.tasksPanel->GetComponent<engine::CanvasGroup>();
    auto* upFx = scene.face->completeUpFx.Get();
    auto* downFx = scene.face->completeDownFx.Get();
    const float frame = 0.05f;
    runner.RunFrames(5, frame);  // 0.25 s: the strip still shows
    EXPECT_EQ(group->Alpha(), 1.0f);
    runner.RunFrames(4, frame);  // 0.45 s: fading
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_GT(group->Alpha(), 0.0f);
    runner.RunFrames(6, frame);  // 0.75 s: gone
    EXPECT_EQ(group->Alpha(), 0.0f);

    runner.RunFrames(9, frame);  // 1.2 s: no celebration yet
    EXPECT_FALSE(upFx->IsPlaying());
    EXPECT_FALSE(upFx->GetGameObject()->ActiveSelf());
    runner.RunFrames(3, frame);  // 1.35 s
    EXPECT_TRUE(upFx->IsPlaying());
    EXPECT_TRUE(downFx->IsPlaying());

    runner.RunFrames(47, frame);  // 3.7 s
    EXPECT_FALSE(MenuActive());
    EXPECT_EQ(menuLoads, 0);
    runner.RunFrames(4, frame);  // 3.9 s
    EXPECT_TRUE(MenuActive());
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(LevelUiTest, StripFadesOutEvenWhenThePanelIsSwitchedOff) {
    // The ending runs the strip's fade itself, so a panel whose component or object is off still fades.
    for (bool objectOff : {false, true}) {
        molaris_testing::LevelScene scene;
        engine::ScopedLogCapture log;
        {
            engine::Runtime::BuildScope scope;
            scene = molaris_testing::BuildLevelScene(settings);
            if (objectOff) {
                scene.tasksPanel->GetGameObject()->SetActive(false);
            } else {
                scene.tasksPanel->SetEnabled(false);
            }
        }
        ASSERT_TRUE(scene.levelUi->EndingStarted()) << objectOff;
        runner.RunFrames(15, 0.05f);  // 0.75 s
        EXPECT_EQ(scene.tasksPanel->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f) << objectOff;
        EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << objectOff;
        engine::DestroyImmediate(scene.levelUi->GetGameObject());
    }
}

}  // namespace
}  // namespace Molaris
