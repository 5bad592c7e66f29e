// Start-up of the game against a bare window: the time from starting the process to its first presented
// frame, for the real game executable (`molaris --exit-after-first-frame`, which opens the menu as a player's
// start does) and for molaris-startup-hello (the same kind of window and GL context, one cleared frame). Each
// child prints the moment its first frame was finished on the monotonic clock; the time from just before it
// was started is its start-up. The two run in turn, game then hello, after one warm-up pair, and the ratio is
// taken pair by pair so that the machine's drift between runs cancels out.
//
// Both run on SDL's off-screen driver when there is no display, and the game with a preferences folder of
// its own (a temporary XDG_DATA_HOME, kept over the runs, so every counted run starts as a returning
// player's does).
//
//   molaris-bench-startup [--runs N] [--game PATH]
//
// (--game times another build of the game, an older one say, against the same bare window.)
//
// prints each run, then min and median of both, then the level's first frames (below) and, on the last
// line, startup_vs_hello_ratio=… (the median of the pairwise ratios).
//
// The level's first frames are timed in this process, in a hidden window of the game's size with the game's
// renderer: from the menu, the frame that switches to the level scene (it builds the scene, uploads its
// meshes and makes its sounds: level_switch_frame_ms), the level's first drawn frame (level_first_frame_ms)
// and its steady frame for comparison (level_steady_frame_ms, the median of frames 10 to 40), each to the
// driver's finish. A first frame far above the steady one is a hitch.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "game/configuration/Config.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

extern char** environ;

namespace {

constexpr const char* kMarker = "first_frame_monotonic_ns=";

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec);
}

// Runs the program and returns its start-up in milliseconds; nothing when it failed or printed no moment.
std::optional<double> TimeStartup(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);  // shown only when it fails
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const long long started = MonotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof(buffer))) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::size_t at = text.find(kMarker);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "%s failed (status %d); it printed:\n%s\n", argv[0], status, text.c_str());
        return std::nullopt;
    }
    const long long presented = std::atoll(text.c_str() + at + std::strlen(kMarker));
    return static_cast<double>(presented - started) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

struct LevelFrames {
    double switchMs = 0;
    double firstMs = 0;
    double steadyMs = 0;
};

double TimedStep(engine::HeadlessRunner& runner) {
    const long long started = MonotonicNs();
    runner.Step();
    glFinish();
    return static_cast<double>(MonotonicNs() - started) / 1e6;
}

std::optional<LevelFrames> MeasureLevelStart() {
    std::string why;
    if (!engine::Window::DisplayAvailable(&why, true)) {
        std::printf("no GL-capable video driver for the level's frames: %s\n", why.c_str());
        return std::nullopt;
    }
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    engine::Window window(settings);
    molaris_testing::WorldReset world;
    molaris_testing::TempPrefs prefs;
    vxkit::ScopedDesktopPlugin plugin(prefs.folder / "VxKit");  // a level start reaches attribution
    LevelFrames frames;
    {
        engine::HeadlessRunner runner;
        engine::WindowGraphics::Attach(window);
        Molaris::Content::RegisterGameScene();
        Molaris::Content::RegisterMenuScene();
        Molaris::Configuration::Config::RegisterStartupHook();  // as the game does: the level reads it
        runner.Start(Molaris::Content::MenuSceneName);
        for (int i = 0; i < 5; ++i) TimedStep(runner);
        engine::SceneManager::LoadScene(Molaris::Content::GameSceneName);
        frames.switchMs = TimedStep(runner);
        frames.firstMs = TimedStep(runner);
        std::vector<double> steady;
        for (int i = 2; i <= 40; ++i) {
            const double ms = TimedStep(runner);
            if (i >= 10) steady.push_back(ms);
        }
        frames.steadyMs = Median(steady);
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    std::string gamePath = MOLARIS_GAME_EXE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            gamePath = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--game PATH]\n", argv[0]);
            return 2;
        }
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string folder = (std::filesystem::temp_directory_path() / "molaris-bench-startup-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // Both find a runtime folder, so neither makes one of its own.
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    const std::vector<std::string> game = {gamePath, "--exit-after-first-frame"};
    const std::vector<std::string> hello = {MOLARIS_HELLO_EXE};
    std::vector<double> gameMs, helloMs, ratios;
    int status = 0;
    for (int i = -1; i < runs; ++i) {
        const auto g = TimeStartup(game);
        const auto h = TimeStartup(hello);
        if (!g || !h) {
            status = 1;
            break;
        }
        if (i < 0) continue;  // the warm-up pair: files into the page cache, the preferences folder made
        std::printf("run %d: game %.1f ms, hello %.1f ms, ratio %.3f\n", i + 1, *g, *h, *g / *h);
        gameMs.push_back(*g);
        helloMs.push_back(*h);
        ratios.push_back(*g / *h);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (status != 0) return status;
    std::printf("startup_ms_min=%.1f startup_ms_median=%.1f\n",
                *std::min_element(gameMs.begin(), gameMs.end()), Median(gameMs));
    std::printf("hello_ms_min=%.1f hello_ms_median=%.1f\n", *std::min_element(helloMs.begin(), helloMs.end()),
                Median(helloMs));
    if (const auto level = MeasureLevelStart()) {
        std::printf("level_switch_frame_ms=%.1f level_first_frame_ms=%.1f level_steady_frame_ms=%.1f\n",
                    level->switchMs, level->firstMs, level->steadyMs);
    }
    std::printf("startup_vs_hello_ratio=%.3f\n", Median(ratios));
    return 0;
}
