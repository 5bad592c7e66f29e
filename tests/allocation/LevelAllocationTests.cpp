// A level played through by the autoplay bot in the shipped level scene allocates nothing on the heap in any
// frame after its first (the one that builds it): steady frames and event frames alike (pieces knocked off
// and removed, tasks switching, the tool turning, effects playing, the level ending). This program replaces
// the global operator new to count (bench/AllocationCounter.h), so it is a program of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "app/autoplay/Bot.h"
#include "bench/AllocationCounter.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace Molaris::testing {
namespace {

constexpr int kFrameLimit = 20000;

TEST(LevelAllocation, EveryFrameOfAPlayedLevelAfterItsFirstAllocatesNothing) {
    bench::countAllocations = false;
    molaris_testing::WorldReset world;
    engine::HeadlessRunner runner;
    molaris_testing::TempPrefs prefs;
    auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
    Autoplay::RegisterShippedScenes();
    runner.Start(Autoplay::LevelSceneName);
    const int tableSize = static_cast<int>(Leveling::LevelTable::Load("Levels")->Levels().size());
    ASSERT_GT(tableSize, 0);
    // The last level of the table: the most tasks and teeth. A level before it first, so the second load
    // (what a player does) is the one measured.
    for (int played = 0; played < 2; ++played) {
        script.Release(engine::Time::FrameCount() + 1, engine::Vector2(640, 360));
        Progress::SetLevel(tableSize - 2 + played);
        engine::SceneManager::LoadScene(Autoplay::LevelSceneName);
        runner.Step();
        auto* game = dynamic_cast<Game*>(GameLink::Game());
        ASSERT_NE(game, nullptr);
        Autoplay::Bot bot;
        std::vector<std::string> allocating;
        int frame = 0;
        for (; frame < kFrameLimit && !game->IsLevelFinished(); ++frame) {
            bot.Plan(script, engine::Time::FrameCount() + 1);
            bench::allocations = 0;
            bench::countAllocations = true;
            runner.Step();
            bench::countAllocations = false;
            const std::size_t made = bench::allocations;
            if (frame > 0 && made > 0 && allocating.size() < 20)
                allocating.push_back("frame " + std::to_string(frame) + ": " + std::to_string(made));
            if (GameLink::Game() != game) break;  // the level ended and its scene went
        }
        EXPECT_TRUE(game->IsLevelFinished())
            << "the bot finishes the level within " << kFrameLimit << " frames";
        EXPECT_GT(frame, 100) << "the level was played, not skipped";
        EXPECT_TRUE(allocating.empty()) << "level " << tableSize - 1 + played << ", frames that allocated:\n"
                                        << [&] {
                                               std::string all;
                                               for (const auto& line : allocating) all += "  " + line + "\n";
                                               return all;
                                           }();
    }
}

}  // namespace
}  // namespace Molaris::testing
