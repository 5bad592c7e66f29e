// Preferences store: cost of a durable save and of opening a store, and a long crash-safety run (1,000 kills
// of a child process at random moments while it saves; every round checks the file).

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// Makes a new, uniquely named folder for each call, so runs never share a store's file; the caller
// removes it. mkdtemp writes the final name over the X's in place, which is why the pattern is a
// mutable string.
fs::path MakeFolder() {
    std::string pattern = (fs::temp_directory_path() / "molaris-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

void Fill(engine::PrefsStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        store.SetInt("int" + std::to_string(i), i);
        store.SetFloat("float" + std::to_string(i), static_cast<float>(i) * 0.1f);
        store.SetString("text" + std::to_string(i), "value \"" + std::to_string(i) + "\"\n");
    }
}

void BM_PrefsSave(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    engine::PrefsStore store(folder);
    Fill(store, static_cast<int>(state.range(0)));
    for (auto _ : state) store.Save();
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    {
        // The inner scope destroys the writing store before timing starts, so the loop measures
        // opening a folder that is already filled.
        engine::PrefsStore store(folder);
        Fill(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    for (auto _ : state) {
        engine::PrefsStore store(folder);
        benchmark::DoNotOptimize(store.Count());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Text that depends on the counter alone, so the parent can rebuild what the child must have
// stored. Whole units are appended until 8192 bytes are reached: counter 7 gives 8-byte units and
// exactly 8192 bytes, counter 10 gives 9-byte units and 911 of them, 8199 bytes.
std::string Blob(std::int32_t counter) {
    const std::string unit = "value " + std::to_string(counter) + "\n";
    std::string out;
    while (out.size() < 8192) out += unit;
    return out;
}

// One iteration: fork a child that saves in a loop, kill it within its next few saves, check the file holds
// the last finished save or the one in progress, intact.
void BM_PrefsKillWhileSaving(benchmark::State& state) {
    const fs::path folder = MakeFolder();
    std::mt19937 random(11);
    std::int32_t stored = 0;
    for (auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            engine::PrefsStore store(folder);
            std::int32_t counter = store.GetInt("counter");
            while (true) {
                ++counter;
                store.SetInt("counter", counter);
                store.SetString("blob", Blob(counter));
                store.Save();
                // Sent only after Save returns, so each number in the pipe stands for a finished
                // save. _exit leaves without running the exit handlers inherited from the parent.
                if (::write(fds[1], &counter, sizeof counter) != sizeof counter) ::_exit(3);
            }
        }
        ::close(fds[1]);
        const auto start = std::chrono::steady_clock::now();
        std::int32_t lastSaved = stored;
        // Blocks until the first save is reported. The parent has closed its own write end, so a
        // child that dies early gives end of file here instead of a hang.
        if (::read(fds[0], &lastSaved, sizeof lastSaved) != sizeof lastSaved) {
            state.SkipWithError("the child saved nothing");
            break;
        }
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                .count();
        // The delay scales with the time to the first report: 400 microseconds gives a wait of 0
        // to 1200.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (3 * micros + 1)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Drains the reports sent before the kill, keeping the newest; the dead child's closed
        // write end ends the loop.
        std::int32_t reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported) lastSaved = reported;
        ::close(fds[0]);
        engine::PrefsStore store(folder);
        const std::int32_t counter = store.GetInt("counter");
        // The kill can land after a save reached the file but before its report. With 57 reported
        // last, 57 and 58 both pass, while 56 means a lost save. The blob must match the counter
        // found, which catches a mix of two saves.
        if (!store.SetAsidePath().empty() || (counter != lastSaved && counter != lastSaved + 1) ||
            store.GetString("blob") != Blob(counter)) {
            state.SkipWithError("the preferences file was damaged or lost a save");
            break;
        }
        stored = counter;
    }
    fs::remove_all(folder);
}
// The fixed count sets the number of kills, which the library would otherwise choose from the
// timing.
BENCHMARK(BM_PrefsKillWhileSaving)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
