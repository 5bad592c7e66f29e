// molaris-bench-level: the cost of a level's frame, simulation only (no drawing). The autoplay bot plays the
// largest levels of the shipped table in the shipped level scene, headless, with a fixed frame duration;
// every frame step is timed and its heap allocations counted (global operator new is replaced in this
// program). Steady state leaves out the first frames of each level, where the scene is built and settles.
//
// Last lines: frame_step_us=X (median) and allocs_per_frame=N (median over steady-state frames; target 0).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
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
#include "plugin/desktop/DesktopPlugin.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace {

constexpr int WarmUpFrames = 30;  // frames of each level left out of the steady state
constexpr int LevelFrameLimit = 20000;
constexpr int LevelsPlayed = 3;  // the last entries of the table: the most tasks and teeth

template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    bench::countAllocations = false;
    std::vector<double> stepMicros;
    std::vector<std::int64_t> stepAllocations;
    int status = 0;
    {
        molaris_testing::WorldReset world;
        engine::HeadlessRunner runner;
        molaris_testing::TempPrefs prefs;
        vxkit::ScopedDesktopPlugin plugin(prefs.folder / "VxKit");  // a level start reaches attribution
        auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
        Molaris::Autoplay::RegisterShippedScenes();

        int tableSize = 0;
        for (int played = 0; played < LevelsPlayed && status == 0; ++played) {
            if (played == 0) {
                runner.Start(Molaris::Autoplay::LevelSceneName);
                tableSize = static_cast<int>(Molaris::Leveling::LevelTable::Load("Levels")->Levels().size());
            }
            // Straight into the level (no menu in between): one of the last levels of the table. The finger
            // of the previous level is lifted first.
            script.Release(engine::Time::FrameCount() + 1, engine::Vector2(640, 360));
            Molaris::Progress::SetLevel(std::max(0, tableSize - LevelsPlayed + played));
            engine::SceneManager::LoadScene(Molaris::Autoplay::LevelSceneName);
            runner.Step();

            auto* game = dynamic_cast<Molaris::Game*>(Molaris::GameLink::Game());
            if (game == nullptr) {
                std::fprintf(stderr, "molaris-bench-level: the level scene has no level run\n");
                status = 1;
                break;
            }
            Molaris::Autoplay::Bot bot;
            int frame = 0;
            for (; frame < LevelFrameLimit && !game->IsLevelFinished(); ++frame) {
                bot.Plan(script, engine::Time::FrameCount() + 1);
                bench::allocations = 0;
                bench::countAllocations = true;  // only the frame step counts, not the bot
                const auto start = std::chrono::steady_clock::now();
                runner.Step();
                const auto end = std::chrono::steady_clock::now();
                bench::countAllocations = false;
                if (frame >= WarmUpFrames) {
                    stepMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
                    stepAllocations.push_back(static_cast<std::int64_t>(bench::allocations));
                }
            }
            std::printf("level=%d frames=%d finished=%s\n", Molaris::Progress::Level() + 1, frame,
                        game->IsLevelFinished() ? "yes" : "no");
            if (!game->IsLevelFinished()) status = 1;
        }
    }

    std::int64_t total = 0;
    for (std::int64_t n : stepAllocations) total += n;
    const std::int64_t worst =
        stepAllocations.empty() ? 0 : *std::max_element(stepAllocations.begin(), stepAllocations.end());
    const auto framesWithAllocations =
        std::count_if(stepAllocations.begin(), stepAllocations.end(), [](std::int64_t n) { return n > 0; });
    std::printf("steady_frames=%zu frames_with_allocations=%lld allocs_mean=%.2f allocs_max=%lld\n",
                stepAllocations.size(), static_cast<long long>(framesWithAllocations),
                stepAllocations.empty() ? 0.0 : static_cast<double>(total) / stepAllocations.size(),
                static_cast<long long>(worst));
    std::printf("frame_step_us=%.1f\n", Median(stepMicros));
    std::printf("allocs_per_frame=%lld\n", static_cast<long long>(Median(stepAllocations)));
    return status;
}
