// Recording a play and playing it again: the bot plays from the menu with its input recorded, and the
// recording, played on a fresh engine, ends in the same state.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Replay.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/ScriptedInput.h"
#include "game/configuration/Config.h"
#include "game/leveling/Progress.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Autoplay {
namespace {

// Plays one level twice and compares the two end states as text. The first run is driven by the
// bot while a writer stores its input in a temporary file; the world is then reset and the file
// drives a second run. The scenes and the configuration are set up once per run, because the reset
// stands between the two.
void SetUpShippedGame() {
    Content::RegisterGameScene();
    Content::RegisterMenuScene();
    Configuration::Config::Init();
}

struct ReplayCase {
    const char* name;
    std::int32_t startLevel;
    int levelFrameBudget;  // small: the play stops inside the level
    bool endsInMenu;
};

class ReplayTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    molaris_testing::WorldReset world;
    molaris_testing::TempPrefs prefs;
    // Declared after prefs, whose folder it reads: members are initialised in declaration order.
    std::filesystem::path file = prefs.folder / "play.input";
};

TEST_P(ReplayTest, ARecordedPlayReplayedOnAFreshEngineEndsInTheSameState) {
    const ReplayCase& c = GetParam();
    std::string recorded;
    {
        engine::HeadlessRunner runner;
        auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
        SetUpShippedGame();
        Progress::SetLevel(c.startLevel);
        engine::InputRecordingWriter writer;
        // The start level is set before the recording begins, so that the recording can carry it
        // to the replay.
        ASSERT_TRUE(StartRecording(writer, file.string(), 4242));
        Options options;
        options.levelFrameBudget = c.levelFrameBudget;
        options.frameSeconds = 1.0f / 50.0f;
        Player player(runner, script, options);
        const Summary summary = player.Play(nullptr);
        ASSERT_FALSE(summary.failed) << summary.failure;
        // Read while the runner is still alive, since the end of the block destroys it; the text
        // outlives the block.
        recorded = EndState();
        StopRecording(writer);
    }
    // rfind with position 0 can match only at the start, so this checks how the text begins.
    EXPECT_EQ(recorded.rfind(c.endsInMenu ? "scene=MenuScene" : "scene=GameScene", 0), 0u) << recorded;
    if (!c.endsInMenu) {
        EXPECT_NE(recorded.find("rig="), std::string::npos) << recorded;
    }

    molaris_testing::WorldReset::ResetNow();
    Progress::SetLevel(0);  // the replay starts from the recorded level, not from what is stored
    std::string error;
    const auto recording = engine::InputRecording::Load(file.string(), error);
    ASSERT_TRUE(recording) << error;
    engine::HeadlessRunner runner;
    SetUpShippedGame();
    PlayRecording(runner, *recording);
    EXPECT_EQ(EndState(), recorded);
}

// At 1/50 second a frame, 400 frames are 8 seconds of play and 20000 are 400 seconds; running out
// of the budget must not count as a failed play.
INSTANTIATE_TEST_SUITE_P(Plays, ReplayTest,
                         ::testing::Values(ReplayCase{"AWholeLevelBackToTheMenu", 3, 20000, true},
                                           ReplayCase{"StoppedHalfWayThroughALevel", 9, 400, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Molaris::Autoplay
