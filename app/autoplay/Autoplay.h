#pragma once
// `molaris-tool autoplay`: plays the game headless from the menu, level after level, with the bot's finger
// (Bot.h), and reports each level. A run stops after the asked number of levels, at the first level that is
// not finished within the frame budget (stuck), or at the first failure.
//
// Output, one line per level, then the summary whose last line is `levels_completed=N stuck=M`:
//   level=1 tasks=4 frames=812 seconds=13.53 teeth_treated=3
//   level=2 stuck task=Cutting frames=5000 seconds=83.33 teeth_left=4,7

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
class Window;
}

namespace Molaris::Autoplay {

inline constexpr const char* MenuSceneName = "MenuScene";
inline constexpr const char* LevelSceneName = "GameScene";

struct Options {
    int levels = 1;
    float frameSeconds = engine::HeadlessRunner::kDefaultFrame;
    std::int32_t seed = 1;
    int levelFrameBudget = 20000;  // frames a level may take before it counts as stuck
    int menuFrameBudget = 3000;    // frames between levels (menu, scene changes) before the run fails
    int screenshotEvery = 0;       // 0: no screenshots
    std::string screenshotDir = "autoplay-shots";
    std::string prefsDir;  // empty: a fresh folder, removed afterwards
    bool soak = false;     // report peak memory at the start and the end
    bool quiet = false;    // no per-level lines
    bool human = false;    // the bot plays at a person's pace (Bot.h)
    bool devMenu = false;  // the scenes host the developer menu (development builds)
    bool moments = false;  // with screenshots: named pictures of the moments the README shows (Moments.h)
};

struct LevelReport {
    int level = 0;  // one-based, as the menu header shows it
    int tasks = 0;
    std::int64_t frames = 0;
    double seconds = 0.0;
    int teethTreated = 0;
    bool stuck = false;
    std::string stuckTask;
    std::vector<int> teethLeft;
};

struct Summary {
    std::vector<LevelReport> levels;
    int completed = 0;
    int stuck = 0;
    bool failed = false;
    std::string failure;
    std::int64_t frames = 0;
    long peakMemoryStartKb = 0;
    long peakMemoryEndKb = 0;

    int ExitStatus() const { return (stuck > 0 || failed) ? 1 : 0; }
};

// "level=1 tasks=4 ..." as printed.
std::string FormatLevel(const LevelReport& report);

// Plays on a runner whose scenes ("MenuScene", "GameScene") are registered and whose input is `script`.
class Player {
public:
    Player(engine::HeadlessRunner& runner, engine::ScriptedInput& script, const Options& options);

    // Called after every frame (tests look at the menu through it).
    std::function<void()> onFrame;
    // Called when a level is reported.
    std::function<void(const LevelReport&)> onLevel;
    // Steps one frame; the screenshot driver replaces it to draw the frame.
    std::function<void(float)> stepFrame;

    // Loads the menu and plays; `out` gets the level lines (none when null).
    Summary Play(std::FILE* out);

private:
    void Step();

    engine::HeadlessRunner& runner;
    engine::ScriptedInput& script;
    Options options;
};

// Parses the command's arguments; returns none and writes why to `error` when they are wrong. `help` is set
// for --help.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, bool& help, std::string& error);
void PrintUsage(std::FILE* out);

// Registers the game's scenes and start-up on the runner; the tool sets it (content decides what ships).
using SceneSetup = std::function<void()>;

// The whole command: options, preferences folder, runner, optional off-screen drawing, the play, the
// summary. Returns the exit status.
int Main(const std::vector<std::string>& args, const SceneSetup& setup);

/// A hidden window for off-screen screenshots, titled after the command ("molaris-tool replay"), of the
/// given size when both are above 0, with the screenshot folder made; null, with the reason printed under
/// the command's name, when no GL display or window can be had.
std::unique_ptr<engine::Window> OpenScreenshotWindow(const std::string& command,
                                                     const std::filesystem::path& folder, int width = 0,
                                                     int height = 0);

// The process's peak resident memory so far, in kilobytes (0 where unknown).
long PeakMemoryKb();

}  // namespace Molaris::Autoplay
