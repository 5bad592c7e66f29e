// The autoplay bot playing the shipped level scene from a menu, headless: every level of the shipped table in
// order from fresh preferences, with the menu's header checked between levels; a level that cannot be
// finished within the budget reported as stuck; the command's options, output and exit status.

#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "app/autoplay/Moments.h"
#include "content/dev/DevMenuHosting.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/Resources.h"
#include "game/configuration/Config.h"
#include "game/leveling/GameState.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "screens/menu/MainMenuUi.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::Autoplay {
namespace {

// Plays whole runs of the autoplay player headless and checks what they report. The fixture
// installs scripted input, registers the scenes and loads the configuration. Its tests then build
// a Player from the shared runner and script, hook its callbacks where needed, and compare the
// returned Summary with the level table and with the progress the run leaves behind. The command
// tests call Main instead and read its captured output and status, and the last test exercises the
// option parser alone. Scenes, progress, configuration and input backend are process-wide, so a
// WorldReset brackets each test that plays.
class AutoplayTest : public ::testing::Test {
protected:
    molaris_testing::WorldReset world;  // first, so that it is dropped last

    void SetUp() override {
        script = &engine::Input::UseBackend<engine::ScriptedInput>();
        // The shipped scenes with the shipped configuration, loaded here so that a test can tune it.
        Content::RegisterGameScene();
        Content::RegisterMenuScene();
        Configuration::Config::Init();
    }

    // The menu's header as the player reads it.
    static std::string Header() {
        // Takes the first MainMenuUi under the active scene's roots that has its level text set,
        // and skips one that has none.
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (MainMenuUi* ui : root->GetComponentsInChildren<MainMenuUi>(true)) {
                if (ui->levelText) return ui->levelText->GetText();
            }
        }
        // With no header in the scene the result is empty. The header recorder would store that as
        // an entry of its own, so a menu frame without a header fails the comparison of the lists.
        return {};
    }
    bool InMenu() const { return engine::SceneManager::GetActiveScene().Name() == MenuSceneName; }

    // Members are destroyed in reverse order, so the runner goes first, while the temporary
    // preferences still exist.
    molaris_testing::TempPrefs prefs;
    engine::HeadlessRunner runner;
    // Not owned: it points at the backend installed in SetUp and is null until then.
    engine::ScriptedInput* script = nullptr;
};

TEST_F(AutoplayTest, PlaysEveryShippedLevelInOrderAndTheMenuMovesOn) {
    const int levelCount = static_cast<int>(Leveling::LevelTable::Load("Levels")->Levels().size());
    // At least two levels are needed for a "COMPLETED" header to be followed by the next level's
    // number.
    ASSERT_GT(levelCount, 1);
    Options options;
    options.levels = levelCount;
    options.quiet = true;
    Player player(runner, *script, options);

    // The header each time it changes while the menu is open: after a completed level it must read
    // "COMPLETED", then "LEVEL {0}" with the next number.
    std::vector<std::string> headers;
    // Only changes are stored, and frames outside the menu are skipped. The last header before a
    // level is therefore compared with the first one after it, and a menu that did not move on
    // would leave an entry out.
    player.onFrame = [&] {
        if (!InMenu()) return;
        const std::string text = Header();
        if (headers.empty() || headers.back() != text) headers.push_back(text);
    };
    std::vector<int> played;
    player.onLevel = [&](const LevelReport& level) { played.push_back(level.level); };

    const Summary summary = player.Play(nullptr);
    ASSERT_FALSE(summary.failed) << summary.failure;
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_EQ(summary.completed, levelCount);
    EXPECT_EQ(summary.ExitStatus(), 0);
    // Progress counts completed levels from 0 while reports number levels from 1, so after the
    // last level it equals the table's size.
    EXPECT_EQ(Progress::Level(), levelCount);

    std::vector<int> expectedLevels;
    std::vector<std::string> expectedHeaders = {"LEVEL 1"};
    // For three levels the headers are LEVEL 1, COMPLETED, LEVEL 2, COMPLETED, LEVEL 3, COMPLETED.
    // No LEVEL 4 follows, because the run ends at the last completed level.
    for (int i = 1; i <= levelCount; ++i) {
        expectedLevels.push_back(i);
        expectedHeaders.push_back("COMPLETED");
        if (i < levelCount) expectedHeaders.push_back("LEVEL " + std::to_string(i + 1));
    }
    EXPECT_EQ(played, expectedLevels);
    EXPECT_EQ(headers, expectedHeaders);
    for (const LevelReport& level : summary.levels) {
        EXPECT_GT(level.tasks, 0) << "level " << level.level;
        EXPECT_GT(level.teethTreated, 0) << "level " << level.level;
        // The reported time is game time, frames multiplied by the fixed step, not time on the
        // clock. The tolerance leaves room for rounding.
        EXPECT_NEAR(level.seconds, level.frames * options.frameSeconds, 0.05) << "level " << level.level;
    }
}

TEST_F(AutoplayTest, WithTheDeveloperMenuHostedTheBotStillCompletesEveryLevel) {
    const int levelCount = static_cast<int>(Leveling::LevelTable::Load("Levels")->Levels().size());
    // The hosting setting is global and has to be in place before Play loads the scenes.
    Content::SetDevMenuHosting({true, false});
    Options options;
    options.levels = levelCount;
    options.quiet = true;
    Player player(runner, *script, options);
    int framesWithButton = 0;
    player.onFrame = [&] {
        // Counted so that the test cannot pass merely because the developer menu was never there.
        if (engine::GameObject::Find("DevMenuHost")) ++framesWithButton;
    };
    const Summary summary = player.Play(nullptr);
    // Restored before the assertion below, since a failing ASSERT returns from the test at once
    // and would leave the menu hosted for later tests.
    Content::SetDevMenuHosting({});
    ASSERT_FALSE(summary.failed) << summary.failure;
    EXPECT_EQ(summary.completed, levelCount);
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_GT(framesWithButton, 0) << "the menu's button was there to be hit";
}

TEST_F(AutoplayTest, ALevelItCannotFinishIsReportedStuckWhenTheBudgetIsSpent) {
    // The rig may only turn far to one side: the first level's teeth, in the middle, are out of reach.
    auto config = std::make_shared<Configuration::Config>(Configuration::Config::Instance());
    // The limits are changed on a copy, which is then installed as the current configuration. Each
    // tool gets the same narrow range, so no change of tool can bring the middle teeth within
    // reach.
    for (auto& limits : config->inputConfig.toolsLimits) limits.toolAngleLimits = {205.0f, 219.0f};
    Configuration::Config::SetInstance(config);
    Options options;
    // Two levels are asked for but one report is expected: the run stops at the first stuck level
    // instead of trying the next.
    options.levels = 2;
    options.levelFrameBudget = 600;
    Player player(runner, *script, options);
    const Summary summary = player.Play(nullptr);

    EXPECT_FALSE(summary.failed) << summary.failure;
    EXPECT_EQ(summary.completed, 0);
    EXPECT_EQ(summary.stuck, 1);
    EXPECT_NE(summary.ExitStatus(), 0);
    ASSERT_EQ(summary.levels.size(), 1u);
    const LevelReport& level = summary.levels[0];
    EXPECT_TRUE(level.stuck);
    EXPECT_EQ(level.level, 1);
    // The whole budget is spent, no frame more or less.
    EXPECT_EQ(level.frames, 600);
    EXPECT_EQ(level.stuckTask, "Clean");
    // The teeth left are first level's dirty teeth that the rig cannot reach: the middle ones among them.
    const auto& first = *Leveling::LevelTable::Load("Levels")->Levels().front();
    ASSERT_FALSE(level.teethLeft.empty());
    std::string listed;
    // Builds the comma-separated list the report line should end with, so 4, 5 and 6 would give
    // "4,5,6". Each index must also exist in the level's own data.
    for (int index : level.teethLeft) {
        EXPECT_NE(first.GetToothData(index), nullptr) << index;
        listed += (listed.empty() ? "" : ",") + std::to_string(index);
    }
    EXPECT_TRUE(std::find(level.teethLeft.begin(), level.teethLeft.end(), 5) != level.teethLeft.end());
    // 600 frames at the default step come to 10.00 seconds, that is 60 frames to the second.
    EXPECT_EQ(FormatLevel(level), "level=1 stuck task=Clean frames=600 seconds=10.00 teeth_left=" + listed);
    // A stuck level does not advance the progress, so the player would meet it again.
    EXPECT_EQ(Progress::Level(), 0);
}

// The soak: a thousand levels in a row (the table over and over) with no level stuck and the peak memory
// after the first level close to the one at the end. Long; run it on purpose with
// --gtest_also_run_disabled_tests --gtest_filter=*Soak* (or `molaris-tool autoplay --soak`).
TEST_F(AutoplayTest, DISABLED_SoakPlaysAThousandLevelsWithoutGrowing) {
    Options options;
    options.levels = 1000;
    options.quiet = true;
    options.soak = true;
    Player player(runner, *script, options);
    const Summary summary = player.Play(nullptr);
    ASSERT_FALSE(summary.failed) << summary.failure;
    EXPECT_EQ(summary.completed, 1000);
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_EQ(Progress::Level(), 1000);
    std::printf("peak_memory_start_kb=%ld peak_memory_end_kb=%ld\n", summary.peakMemoryStartKb,
                summary.peakMemoryEndKb);
    EXPECT_GT(summary.peakMemoryStartKb, 0);
    // Both figures are peaks in kilobytes, so the difference is growth since the first reading. Up
    // to 64 MiB is accepted: a start of 200000 allows an end below 265536.
    EXPECT_LT(summary.peakMemoryEndKb, summary.peakMemoryStartKb + 64 * 1024);
}

TEST(AutoplayCommand, ReportsEachLevelAndExitsNonZeroWhenStuck) {
    molaris_testing::WorldReset world;
    auto setup = [] { RegisterShippedScenes(); };
    ::testing::internal::CaptureStdout();
    // Three frames are far too few to finish a level, which forces the stuck outcome with the
    // shipped configuration.
    const int stuck = Main({"--levels", "1", "--budget", "3", "--seed", "7"}, setup);
    const std::string stuckOut = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(stuck, 1);
    EXPECT_NE(stuckOut.find("level=1 stuck task="), std::string::npos) << stuckOut;
    EXPECT_NE(stuckOut.find("\nlevels_completed=0 stuck=1\n"), std::string::npos) << stuckOut;
    // Cuts out the last line. The search starts at size - 2 to step over the closing newline: in
    // "a\nb\n" it finds the newline at index 1, and the text from index 2 is "b\n".
    EXPECT_EQ(stuckOut.substr(stuckOut.rfind('\n', stuckOut.size() - 2) + 1), "levels_completed=0 stuck=1\n");
    molaris_testing::WorldReset::ResetNow();

    // A fixed frame duration and seed make a run repeat exactly.
    std::string runs[2];
    for (std::string& out : runs) {
        ::testing::internal::CaptureStdout();
        const int done = Main({"--levels", "3", "--frame-ms", "20", "--seed", "3"}, setup);
        out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(done, 0) << out;
        // Main leaves its state in the process. Each run has to begin at level 1 again, or the two
        // outputs could not be equal.
        molaris_testing::WorldReset::ResetNow();
    }
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(runs[0].rfind("level=1 tasks=", 0), 0u) << runs[0];
    EXPECT_NE(runs[0].find("\nlevel=3 tasks="), std::string::npos) << runs[0];
    EXPECT_EQ(runs[0].substr(runs[0].rfind('\n', runs[0].size() - 2) + 1), "levels_completed=3 stuck=0\n");
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(AutoplayCommand, AStoreThatCannotBeWrittenIsReportedAndTheToolExitsNonZero) {
    molaris_testing::WorldReset world;
    // The process id keeps test programs running at the same time from sharing the path.
    const std::filesystem::path blocked =
        std::filesystem::temp_directory_path() / ("molaris-blocked-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the file is in place before
    // Main runs. A regular file there keeps a folder of that name from being created.
    std::ofstream(blocked) << "a file where the preferences folder should be";
    engine::ScopedLogCapture log;
    ::testing::internal::CaptureStdout();
    const int status =
        Main({"--levels", "1", "--seed", "7", "--prefs", blocked.string()}, [] { RegisterShippedScenes(); });
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::filesystem::remove(blocked);
    // The level itself is completed, so the non-zero status comes from the failed save.
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("level=1 tasks="), std::string::npos) << "play went on from memory: " << out;
    EXPECT_NE(out.find("failed: the preferences could not be saved: Could not save '" + blocked.string()),
              std::string::npos)
        << out;
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u) << "reported once";
}

TEST_F(AutoplayTest, TheMomentsOfAPlayAreNamedOnceEachInTheOrderTheyHappen) {
    // From the first level with all four tasks: its menu, the level, and the menu after it.
    const auto levels = Leveling::LevelTable::Load("Levels")->Levels();
    // Counts distinct tasks by sorting a copy and dropping repeats: Clean, Fill, Clean counts as
    // two, so that level is passed over.
    const auto full = std::find_if(levels.begin(), levels.end(), [](const auto& level) {
        auto tasks = level->TasksOrder();
        std::sort(tasks.begin(), tasks.end());
        tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
        return tasks.size() == 4;
    });
    ASSERT_NE(full, levels.end());
    // The position in the table is the progress value to set: the level at index 4 is played as
    // level 5.
    Progress::SetLevel(static_cast<int>(full - levels.begin()));
    Options options;
    options.levels = 1;
    options.quiet = true;
    options.moments = true;
    Player player(runner, *script, options);
    Moments moments(options.frameSeconds);
    std::vector<std::string> names;
    // This hook does the stepping itself, so it must call runner.Step or the game would stand
    // still. Next is asked first, so a name belongs to the state before that step.
    player.stepFrame = [&](float seconds) {
        const std::string name = moments.Next();
        if (!name.empty()) names.push_back(name);
        runner.Step(seconds);
    };
    const Summary summary = player.Play(nullptr);
    ASSERT_FALSE(summary.failed) << summary.failure;
    EXPECT_EQ(summary.completed, 1) << "the level the bot starts after the chair change is not played";

    std::vector<std::string> expected = {"menu-first-launch", "gamescene-level-start"};
    for (Action action : (*full)->TasksOrder()) {
        const std::string task = action == Action::Clean     ? "clean"
                                 : action == Action::Cutting ? "cutting"
                                 : action == Action::Fill    ? "fill"
                                                             : "pull";
        // A task that comes back later in the level is named only at its first appearance, so the
        // order is that of first occurrences.
        if (std::find(expected.begin(), expected.end(), "gamescene-task-" + task) == expected.end())
            expected.push_back("gamescene-task-" + task);
    }
    expected.insert(expected.end(), {"gamescene-level-end", "menu-completed", "menu-chair-change"});
    EXPECT_EQ(names, expected);
}

TEST(AutoplayOptions, ParsesWhatTheHelpOffersAndRefusesTheRest) {
    bool help = false;
    std::string error;
    auto options = ParseOptions({"--levels", "3", "--frame-ms", "10", "--seed", "5", "--budget", "900",
                                 "--screenshots", "60", "--screenshot-dir", "shots", "--prefs", "p"},
                                help, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FALSE(help);
    EXPECT_EQ(options->levels, 3);
    EXPECT_FLOAT_EQ(options->frameSeconds, 0.01f);
    EXPECT_EQ(options->seed, 5);
    EXPECT_EQ(options->levelFrameBudget, 900);
    EXPECT_EQ(options->screenshotEvery, 60);
    EXPECT_EQ(options->screenshotDir, "shots");
    EXPECT_EQ(options->prefsDir, "p");

    EXPECT_TRUE(ParseOptions({"--screenshots", "1", "--moments"}, help, error)->moments);
    // A soak brings its own level count, which an explicit --levels overrides.
    EXPECT_EQ(ParseOptions({"--soak"}, help, error)->levels, 1000);
    EXPECT_EQ(ParseOptions({"--soak", "--levels", "4"}, help, error)->levels, 4);
    ASSERT_TRUE(ParseOptions({"--help"}, help, error).has_value());
    EXPECT_TRUE(help);

    // Covers zero, negative and non-numeric values, a missing value, an unknown option, and
    // --moments without the --screenshots it depends on.
    const std::vector<std::vector<std::string>> wrong = {
        {"--levels", "0"}, {"--levels", "x"}, {"--frame-ms", "0"},    {"--frame-ms", "-5"}, {"--budget"},
        {"--seed", "-1"},  {"--bogus"},       {"--screenshots", "0"}, {"--moments"}};
    for (const auto& args : wrong) {
        // Cleared each time so that a message left from the previous case cannot satisfy the check
        // below.
        error.clear();
        EXPECT_FALSE(ParseOptions(args, help, error).has_value()) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace Molaris::Autoplay
