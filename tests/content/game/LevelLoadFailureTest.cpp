// A level table that cannot be loaded does not close the game: the level scene shows the reason, naming the
// .json file to mend, and returns to the menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/game/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "screens/hud/LevelLoadFailure.h"
#include "tests/game/leveling/ResourceFolder.h"
#include "tests/support/TempPrefs.h"

namespace Molaris::Content {
namespace {

using ::testing::HasSubstr;

// Runs the game scene headless against level files written to a resource folder and checks what
// the player is shown when they cannot be used. SetUp registers the scenes, then each test writes
// its files before it starts the runner, steps one frame and reads the reason through ShownReason.
// From there one test waits with no input for the menu to return, and the other taps to bring it
// back.
class LevelLoadFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameScene();
        engine::SceneManager::RegisterScene("MenuScene",
                                            [](engine::Scene&) { engine::GameObject::Create("MenuMarker"); });
    }

    // A missing object, component or text gives an empty string, so the tests' comparisons fail
    // with a message instead of dereferencing null.
    std::string ShownReason() const {
        auto* object = engine::GameObject::Find("LevelLoadFailure");
        auto* failure = object ? object->GetComponent<LevelLoadFailure>() : nullptr;
        return failure && failure->reasonText ? failure->reasonText->GetText() : std::string();
    }

    molaris_testing::TempPrefs prefs;
    molaris_testing::ResourceFolder resources;
    // Declared last, so it is destroyed first, while the prefs and the resource folder still
    // exist.
    engine::HeadlessRunner runner;
};

TEST_F(LevelLoadFailureTest, ABadLevelFileIsShownNamingItsFileAndTheMenuComesBack) {
    resources.Write("Levels.json", R"({ "levels": ["Levels/Bad"] })");
    resources.Write("Levels/Bad.json",
                    R"({ "tasksOrder": [1], "tooths": [ { "index": 25, "tasksForThisTooth": [1] } ] })");
    // Capturing starts before the scene does, so that errors logged during loading are caught.
    engine::ScopedLogCapture log;
    runner.Start(GameSceneName);
    runner.Step();
    const std::string reason = ShownReason();
    EXPECT_THAT(reason, HasSubstr((resources.root / "Levels/Bad.json").string()));
    EXPECT_THAT(reason, HasSubstr("tooth 25"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, reason));
    // The fault is the first and only thing reported: no misleading word of an empty table.
    for (const auto& entry : log.Entries()) EXPECT_THAT(entry.text, ::testing::Not(HasSubstr("is empty")));
    EXPECT_EQ(engine::GameObject::Find("Level"), nullptr) << "no half-built level";

    // The limit is the display time counted at 60 frames a second plus ten spare frames: a
    // ShowSeconds of 5 would allow 310.
    const bool back =
        runner.RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "MenuScene"; },
                        static_cast<int>(LevelLoadFailure::ShowSeconds * 60.0f) + 10);
    EXPECT_TRUE(back);
    EXPECT_NE(engine::GameObject::Find("MenuMarker"), nullptr);
}

TEST_F(LevelLoadFailureTest, AnEmptyTableIsShownNamingTheTableFileAndATapReturnsAtOnce) {
    resources.Write("Levels.json", R"({ "levels": [] })");
    auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
    runner.Start(GameSceneName);
    runner.Step();
    EXPECT_EQ(ShownReason(), (resources.root / "Levels.json").string() +
                                 ": the level table is empty: there is no level to play");
    // The tap is scripted for frames still to come: from frame 1 it presses on 2 and releases on
    // 3, and the four frames run leave two after the release for the scene to change.
    const std::int64_t now = engine::Time::FrameCount();
    script.Press(now + 1, {100, 100}).Release(now + 2, {100, 100});
    runner.RunFrames(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "MenuScene");
}

}  // namespace
}  // namespace Molaris::Content
