// The autoplay bot killed at random moments, 200 times, each run going on from the last one's preferences:
// the file always reads back whole, and the stored level never falls behind the levels the bot finished by
// more than the one scene switch between finishing a level and the menu storing it. Minutes long: label
// `slow`, left out of CI (ctest --preset slow).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace Molaris::Autoplay {
namespace {

namespace fs = std::filesystem;

// The highest "level=N tasks=…" line a run printed: the one-based number of the last level it finished.
int LastFinishedLevel(const fs::path& output) {
    std::ifstream in(output);
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        int level = 0;
        if (std::sscanf(line.c_str(), "level=%d tasks=", &level) == 1 &&
            line.find(" tasks=") != std::string::npos)
            last = level;
    }
    return last;
}

TEST(AutoplayKillTest, KilledAtRandomTheStoreAlwaysReadsAndTheLevelNeverGoesBackMoreThanOneSwitch) {
    std::string pattern = (fs::temp_directory_path() / "molaris-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path prefs = folder / "prefs";
    const fs::path output = folder / "out.txt";
    std::mt19937 random(11);
    int stored = 0;  // the level the file held after the previous run
    int finishedRuns = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::FILE* out = std::freopen(output.c_str(), "w", stdout);
            if (out == nullptr) ::_exit(3);
            engine::Log::SetEnabled(false);
            Main({"--levels", "1000", "--prefs", prefs.string(), "--seed", std::to_string(round)},
                 RegisterShippedScenes);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 4000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself";

        engine::PrefsStore store(prefs);
        ASSERT_TRUE(store.SetAsidePath().empty()) << "the preferences file was damaged";
        const int level = store.GetInt("Level", 0);
        const int finished = LastFinishedLevel(output);
        EXPECT_GE(level, stored) << "the stored level went back";
        // `finished` is one-based: after finishing it the menu stores it as the next level's number.
        if (finished > 0) {
            ++finishedRuns;
            EXPECT_GE(level, finished - 1) << "more than one scene switch of progress was lost";
        }
        stored = level;
    }
    // Most kills land while a run starts or plays its first level; enough get past one to test the bound.
    EXPECT_GE(finishedRuns, 10) << "too few runs got as far as finishing a level";
    EXPECT_GT(stored, 0);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace Molaris::Autoplay
