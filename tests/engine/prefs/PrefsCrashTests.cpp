// Kills a child process at random moments while it saves in a loop: whatever the moment, the file must read
// back and hold either the last value the child finished saving or the one it was saving.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

// Large enough that a kill often lands inside the write itself.
std::string Blob(std::int32_t counter) {
    const std::string unit = "value " + std::to_string(counter) + " \"q\"\n";
    std::string out;
    while (out.size() < 8192) out += unit;
    return out;
}

[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        PrefsStore store(folder);
        std::int32_t counter = store.GetInt("counter", 0);
        // Ready: the parent starts its random countdown now, not while the child is still starting up.
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        while (true) {
            ++counter;
            store.SetInt("counter", counter);
            store.SetFloat("half", static_cast<float>(counter) * 0.5f);
            store.SetString("blob", Blob(counter));
            store.Save();
            if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        }
    } catch (...) {
        ::_exit(2);
    }
}

TEST(PrefsCrashTest, FileSurvivesKillsAtRandomMomentsDuringSaves) {
    testing::TempFolder folder;
    std::mt19937 random(7);
    std::int32_t stored = 0;  // the value the file holds after the previous round
    int roundsWithSaves = 0;  // rounds in which the child finished more than its first save
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(folder.path, fds[1]);
        }
        ::close(fds[1]);
        std::int32_t reported = 0;
        ASSERT_EQ(::read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ASSERT_EQ(reported, stored) << "the child read another value than the file held in round " << round;
        // Wait for the first save, timing it, then let the kill fall anywhere within the next three saves or
        // so: the moments then spread over every step of a save, whatever the speed of the disk.
        const auto readyAt = std::chrono::steady_clock::now();
        std::int32_t lastSaved = stored;
        ASSERT_EQ(::read(fds[0], &lastSaved, sizeof lastSaved), static_cast<ssize_t>(sizeof lastSaved));
        const auto saveMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - readyAt)
                .count();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (3 * saveMicros + 1)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself in round " << round;

        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) lastSaved = reported;
        ::close(fds[0]);
        if (lastSaved > stored + 1) ++roundsWithSaves;

        ScopedLogCapture log;
        PrefsStore store(folder.path);
        ASSERT_TRUE(store.SetAsidePath().empty()) << "round " << round << ": " << log.Entries().front().text;
        const std::int32_t counter = store.GetInt("counter", 0);
        ASSERT_TRUE(counter == lastSaved || counter == lastSaved + 1)
            << "round " << round << ": file holds " << counter << ", last saved " << lastSaved;
        if (counter != 0) {
            ASSERT_EQ(store.GetString("blob"), Blob(counter)) << "round " << round;
            ASSERT_EQ(store.GetFloat("half"), static_cast<float>(counter) * 0.5f) << "round " << round;
        }
        stored = counter;
    }
    // Kills should mostly land after further saves, not only right after the first.
    EXPECT_GT(roundsWithSaves, kRounds / 4);
}

}  // namespace
}  // namespace engine
