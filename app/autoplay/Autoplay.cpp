/*
 * Runs the game without a player and turns the run into level lines, a summary and an exit status.
 * Main parses the options, prepares a preferences folder and perhaps a hidden window, then builds
 * the runner, seed, scripted input and scenes before handing over to Player::Play. Play loops
 * frame by frame: it looks at the running Game, updates the current LevelReport, lets the bot
 * write input for the coming frame, then steps. A level is recognised by its Game's instance id,
 * and all results gather in one Summary. Setup order matters: scenes must be registered before
 * Play, and preferences are saved and closed before a temporary folder is removed.
 */
#include "app/autoplay/Autoplay.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/autoplay/Bot.h"
#include "app/autoplay/Moments.h"
#include "content/dev/DevMenuHosting.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsAutosave.h"
#include "engine/render/Texture2D.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/leveling/Action.h"
#include "game/leveling/Progress.h"
#include "plugin/desktop/DesktopPlugin.h"

namespace Molaris::Autoplay {

namespace {

constexpr int MenuSettleFrames = 5;  // frames the last menu runs so that it stores the level
// Taking the moments: the bot lets each menu settle for its picture, and the last menu runs on through the
// chair change (but stops before the next level would start).
constexpr int MomentsMenuSettleFrames = 70;
constexpr int MomentsLastMenuFrames = 200;

// Null covers no game, a link to some other type, and a Game that is inactive or disabled; Play
// treats all of these as being between levels.
Game* RunningGame() {
    Game* game = dynamic_cast<Game*>(GameLink::Game());
    return game != nullptr && game->IsActiveAndEnabled() ? game : nullptr;
}

// A tooth that had no problems is left out even when it reads as completed, so the count shows
// work done and not the size of the jaw. Empty slots are skipped.
int TeethTreated(const Game& game) {
    int treated = 0;
    for (const auto& tooth : game.tooths) {
        if (tooth && !tooth->ProblemsAffectedBy().empty() && tooth->Completed()) ++treated;
    }
    return treated;
}

// Accepts text only when the number runs to its end: "12" passes, "12x" and "" fail. The upper
// bound of 1000000000 fits a 32-bit int, so callers can narrow the result without loss, and it
// also rejects the clamped value strtol gives on overflow. On failure value is left as it was.
bool ParseInt(const std::string& text, long minimum, long& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || parsed < minimum || parsed > 1000000000L)
        return false;
    value = parsed;
    return true;
}

}  // namespace

// Reads the kernel's high-water mark, which does not drop when memory is freed. The offset 6 skips
// "VmHWM:"; strtol then passes over the blanks and stops at the unit. Where the file cannot be
// opened the loop ends at once and the result is 0.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The two forms share only the level, frames and seconds fields. For a stuck level the teeth are
// joined with commas, so indexes 4 and 7 give teeth_left=4,7, and an empty list prints "none" to
// keep the field from being blank.
std::string FormatLevel(const LevelReport& report) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", report.seconds);
    std::ostringstream line;
    line << "level=" << report.level;
    if (report.stuck) {
        line << " stuck task=" << report.stuckTask << " frames=" << report.frames << " seconds=" << seconds
             << " teeth_left=";
        if (report.teethLeft.empty()) line << "none";
        for (std::size_t i = 0; i < report.teethLeft.size(); ++i)
            line << (i ? "," : "") << report.teethLeft[i];
    } else {
        line << " tasks=" << report.tasks << " frames=" << report.frames << " seconds=" << seconds
             << " teeth_treated=" << report.teethTreated;
    }
    return line.str();
}

// Runner and script are held by reference and must outlive the player; the options are copied, so
// later changes to the caller's have no effect.
Player::Player(engine::HeadlessRunner& runner, engine::ScriptedInput& script, const Options& options)
    : runner(runner), script(script), options(options) {}

// A stepFrame hook replaces the runner's step entirely, so it has to advance the runner by one
// frame itself. onFrame runs after either path and sees the finished frame.
void Player::Step() {
    if (stepFrame) {
        stepFrame(options.frameSeconds);
    } else {
        runner.Step(options.frameSeconds);
    }
    if (onFrame) onFrame();
}

Summary Player::Play(std::FILE* out) {
    Summary summary;
    // The level is stored and passed to onLevel even when printing is off. The flush lets a long
    // run be followed level by level through a pipe.
    auto report = [&](const LevelReport& level) {
        summary.levels.push_back(level);
        if (out != nullptr && !options.quiet) {
            std::fprintf(out, "%s\n", FormatLevel(level).c_str());
            std::fflush(out);
        }
        if (onLevel) onLevel(level);
    };
    try {
        // Checked inside the try, so a missing scene ends as a failed summary and not as an
        // exception in the caller.
        if (!engine::SceneManager::HasScene(MenuSceneName) ||
            !engine::SceneManager::HasScene(LevelSceneName)) {
            throw std::runtime_error("the scenes \"MenuScene\" and \"GameScene\" must be registered");
        }
        runner.Start(MenuSceneName);
        Bot bot(BotSettings{.seed = options.seed,
                            .menuSettleFrames = options.moments ? MomentsMenuSettleFrames : 10,
                            .frameSeconds = options.frameSeconds,
                            .human = options.human});
        std::int64_t gameId = 0;
        bool inLevel = false;
        LevelReport current;
        std::int64_t levelStart = 0;
        float levelStartTime = 0.0f;
        std::int64_t outside = 0;  // frames since the last level ended
        int settle = -1;           // counting down once the last level is back in the menu

        while (true) {
            Game* game = RunningGame();
            // Settling after the last level: a level the bot started meanwhile is not played.
            if (settle >= 0 && game != nullptr && game->GetInstanceID() != gameId) break;
            // A new instance id marks a new level. The id is kept after the level ends, so the
            // same Game, still active for some frames, is not counted a second time.
            if (game != nullptr && game->GetInstanceID() != gameId) {
                gameId = game->GetInstanceID();
                inLevel = true;
                current = LevelReport{};
                current.level = Progress::Level() + 1;
                current.tasks = static_cast<int>(game->Tasks().size());
                // Frames and seconds are measured as differences from here, because the engine's
                // counters run on through menus and earlier levels.
                levelStart = engine::Time::FrameCount();
                levelStartTime = engine::Time::GetTime();
            }
            if (inLevel && game != nullptr) {
                current.frames = engine::Time::FrameCount() - levelStart;
                current.seconds = engine::Time::GetTime() - levelStartTime;
                // Tested before the budget, so a level that finishes on the very frame its budget
                // runs out still counts as completed.
                if (game->IsLevelFinished()) {
                    inLevel = false;
                    outside = 0;
                    // Read now, while the Game and its teeth still exist; the scene change that
                    // follows takes them away.
                    current.teethTreated = TeethTreated(*game);
                    ++summary.completed;
                    report(current);
                    // The baseline is taken after one whole level, so what the first menu and
                    // level load is already in it and the difference to the end shows growth over
                    // the later levels.
                    if (options.soak && summary.completed == 1) summary.peakMemoryStartKb = PeakMemoryKb();
                } else if (current.frames >= options.levelFrameBudget) {
                    current.stuck = true;
                    const Action action = game->CurrentTaskAction();
                    current.stuckTask = ToString(action);
                    // The numbers reported are zero-based positions in game->tooths, limited to
                    // teeth that still have the problem of the current task.
                    for (std::size_t i = 0; i < game->tooths.size(); ++i) {
                        if (game->tooths[i] && game->tooths[i]->HasProblem(action)) {
                            current.teethLeft.push_back(static_cast<int>(i));
                        }
                    }
                    ++summary.stuck;
                    report(current);
                    break;
                }
            }
            if (!inLevel) {
                // Once enough levels are done, the countdown starts on the first frame in the
                // menu. The check decrements after comparing: from 5 it steps five more frames,
                // with settle going 5, 4, 3, 2, 1, and breaks when it finds 0. Leaving the menu
                // during the countdown ends the run at once.
                if (summary.completed >= options.levels) {
                    const bool inMenu = engine::SceneManager::GetActiveScene().Name() == MenuSceneName;
                    if (settle < 0 && inMenu)
                        settle = options.moments ? MomentsLastMenuFrames : MenuSettleFrames;
                    if (settle >= 0 && (!inMenu || settle-- == 0)) break;
                }
                // Guards against a menu the bot cannot get out of. With a budget of 3000 the
                // 3001st frame outside a level throws; the count returns to 0 when a level
                // finishes.
                if (++outside > options.menuFrameBudget) {
                    throw std::runtime_error("no level started within " +
                                             std::to_string(options.menuFrameBudget) + " frames (scene \"" +
                                             engine::SceneManager::GetActiveScene().Name() + "\")");
                }
            }
            // Input is scripted for the frame about to run, hence the + 1, and must be written
            // before Step plays that frame.
            bot.Plan(script, engine::Time::FrameCount() + 1);
            Step();
            ++summary.frames;
        }
    } catch (const std::exception& e) {
        // Levels reported before the exception stay in the summary, so a failed run still shows
        // how far it came.
        summary.failed = true;
        summary.failure = e.what();
    }
    summary.peakMemoryEndKb = PeakMemoryKb();
    return summary;
}

// The defaults in this text are written out by hand; a change in Options or in the --soak level
// count needs the same change here.
void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: molaris-tool autoplay [options]\n"
        "Plays the game headless like a player: starts in the menu, presses its buttons, and completes\n"
        "every task of each level by dragging and holding the tool with one finger.\n"
        "  --levels N          levels to play (default 1)\n"
        "  --frame-ms MS       fixed frame duration in milliseconds (default 16.667); runs repeat exactly\n"
        "  --seed N            seed of the game's random draws and of the bot's choices (default 1)\n"
        "  --budget FRAMES     frames a level may take before it is reported stuck (default 20000)\n"
        "  --screenshots N     draw off screen and write a PNG every N frames (needs GL; without a\n"
        "                      display set SDL_VIDEODRIVER=offscreen)\n"
        "  --screenshot-dir D  folder for the PNGs (default autoplay-shots)\n"
        "  --prefs DIR         preferences folder to play from and keep (default: a fresh one, removed)\n"
        "  --soak              play 1000 levels (unless --levels says otherwise) and report peak memory\n"
        "                      after the first level and at the end\n"
        "  --quiet             no line per level, only the summary\n"
        "  --human             play at a person's pace: a hand's speed, reaction time, aim wobble,\n"
        "                      strokes; the seconds per level are what a player takes\n"
        "  --dev-menu          the scenes host the developer menu (development builds)\n"
        "  --moments           with --screenshots: instead of every N frames, one named PNG of each moment\n"
        "                      the README shows (menu-first-launch, gamescene-task-fill, ...), the first\n"
        "                      time it happens\n"
        "Prints one line per level (level=N tasks=T frames=F seconds=S teeth_treated=K, or\n"
        "level=N stuck task=A frames=F seconds=S teeth_left=I,J), then a summary ending with\n"
        "levels_completed=N stuck=M. Exit status 0 when every level was completed, 1 when a level got\n"
        "stuck or the run failed, 2 for wrong options.\n",
        out);
}

// Options without a value are matched first; after them the hasValue test guards each args[++i]
// below from reading past the end. --help returns at once, so wrong arguments after it are not
// reported. A repeated option keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, bool& help, std::string& error) {
    Options options;
    help = false;
    bool levelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long value = 0;
        if (a == "--help" || a == "-h") {
            help = true;
            return options;
        } else if (a == "--soak") {
            options.soak = true;
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--human") {
            options.human = true;
        } else if (a == "--dev-menu") {
            options.devMenu = true;
        } else if (a == "--moments") {
            options.moments = true;
        } else if (!hasValue) {
            error = "unknown or incomplete option '" + a + "'";
            return std::nullopt;
        } else if (a == "--levels") {
            if (!ParseInt(args[++i], 1, value))
                return error = "--levels wants a whole number of 1 or more", std::nullopt;
            options.levels = static_cast<int>(value);
            levelsGiven = true;
        } else if (a == "--frame-ms") {
            char* end = nullptr;
            const double ms = std::strtod(args[++i].c_str(), &end);
            // Written as !(ms > 0.0) so that NaN is refused too. Empty text parses as 0 and fails
            // the same test.
            if (end == nullptr || *end != '\0' || !(ms > 0.0) || ms > 1000.0) {
                // The comma operator stores the message first, then makes nullopt the returned
                // value; the other number options use the same form.
                return error = "--frame-ms wants milliseconds above 0 and at most 1000", std::nullopt;
            }
            options.frameSeconds = static_cast<float>(ms / 1000.0);
        } else if (a == "--seed") {
            if (!ParseInt(args[++i], 0, value))
                return error = "--seed wants a whole number of 0 or more", std::nullopt;
            options.seed = static_cast<std::int32_t>(value);
        } else if (a == "--budget") {
            if (!ParseInt(args[++i], 1, value))
                return error = "--budget wants a whole number of frames", std::nullopt;
            options.levelFrameBudget = static_cast<int>(value);
        } else if (a == "--screenshots") {
            if (!ParseInt(args[++i], 1, value))
                return error = "--screenshots wants a frame interval", std::nullopt;
            options.screenshotEvery = static_cast<int>(value);
        } else if (a == "--screenshot-dir") {
            options.screenshotDir = args[++i];
        } else if (a == "--prefs") {
            options.prefsDir = args[++i];
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Decided after the loop, so --soak and --levels may come in either order.
    if (options.soak && !levelsGiven) options.levels = 1000;
    // The window is opened only when screenshotEvery is above 0, so moments without it would have
    // nothing to draw with. The interval itself is not used in moments mode.
    if (options.moments && options.screenshotEvery == 0) {
        error = "--moments goes with --screenshots";
        return std::nullopt;
    }
    return options;
}

std::unique_ptr<engine::Window> OpenScreenshotWindow(const std::string& command,
                                                     const std::filesystem::path& folder, int width,
                                                     int height) {
    std::string why;
    if (!engine::Window::DisplayAvailable(&why, true)) {
        std::fprintf(stderr, "%s: no display for GL (%s); try SDL_VIDEODRIVER=offscreen\n", command.c_str(),
                     why.c_str());
        return nullptr;
    }
    engine::WindowSettings settings;
    settings.title = command;
    // Hidden, because only the captured frames matter, and without vsync so that the run is not
    // held to a display's refresh rate.
    settings.hidden = true;
    settings.vsync = false;
    if (width > 0 && height > 0) {
        settings.width = width;
        settings.height = height;
    }
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>(settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), e.what());
        return nullptr;
    }
    // The error_code form reports through ec where the plain one would throw; a folder that
    // already exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return window;
}

int Main(const std::vector<std::string>& args, const SceneSetup& setup) {
    bool help = false;
    std::string error;
    const std::optional<Options> parsed = ParseOptions(args, help, error);
    // Looked at before parsed, since --help also returns a valid Options and would otherwise start
    // a run.
    if (help) {
        PrintUsage(stdout);
        return 0;
    }
    if (!parsed) {
        std::fprintf(stderr, "molaris-tool autoplay: %s\n", error.c_str());
        PrintUsage(stderr);
        return 2;
    }
    const Options& options = *parsed;

    std::filesystem::path prefs = options.prefsDir;
    bool freshPrefs = false;
    if (prefs.empty()) {
        // mkdtemp writes the chosen name over the X characters, so it needs this string's own
        // writable buffer, and pattern holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "molaris-autoplay-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "molaris-tool autoplay: cannot make a preferences folder\n");
            return 1;
        }
        prefs = pattern;
        // Only a folder made here is deleted at the end; one given with --prefs is the user's and
        // is kept.
        freshPrefs = true;
    }

    std::unique_ptr<engine::Window> window;
    if (options.screenshotEvery > 0) {
        window = OpenScreenshotWindow("molaris-tool autoplay", options.screenshotDir);
        if (!window) return 1;
    }

    Summary summary;
    {
        // The engine ends before the window, so its GL objects go while the context lives.
        engine::HeadlessRunner runner;
        engine::PlayerPrefs::Open(prefs.string());
        // The stand-in plug-in keeps its files beside the preferences (a level start reaches attribution).
        vxkit::ScopedDesktopPlugin plugin(prefs / "VxKit");
        engine::PrefsAutosave::Install(runner.GetRuntime());
        // The game's shared generator and the bot both start from this seed; together with the
        // fixed frame duration that makes runs repeat.
        engine::Random::Shared().InitState(options.seed);
        auto& script = engine::Input::UseBackend<engine::ScriptedInput>();
        // Registers the scenes on the runner just made, so it has to come after the runner and
        // before Play, which fails when they are not there.
        if (setup) setup();
        Content::SetDevMenuHosting({options.devMenu, false});
        Player player(runner, script, options);
        int shots = 0;
        Moments moments(options.frameSeconds);
        if (window) {
            engine::WindowGraphics::Attach(*window);
            // The lambda captures locals by reference; that holds because player is declared after
            // them in this block and goes first.
            player.stepFrame = [&](float seconds) {
                std::string name;
                if (options.moments) {
                    name = moments.Next();
                    if (!name.empty()) name += ".png";
                } else if (engine::Time::FrameCount() % options.screenshotEvery == 0) {
                    char frame[64];
                    // Zero padding keeps the files in frame order when sorted by name: frame 120
                    // becomes frame-0000120.png.
                    std::snprintf(frame, sizeof frame, "frame-%07lld.png",
                                  static_cast<long long>(engine::Time::FrameCount()));
                    name = frame;
                }
                // Each call advances the game once, either by this plain step or by CaptureFrame
                // below. Doing both would run the game ahead of the bot's script.
                if (name.empty()) {
                    runner.Step(seconds);
                    return;
                }
                auto image = engine::WindowGraphics::CaptureFrame(runner.GetRuntime(), seconds);
                // Only pictures really written are counted, so the printed number can be lower
                // than the number of captures tried.
                if (image && engine::WindowGraphics::WritePng(
                                 *image, std::filesystem::path(options.screenshotDir) / name)) {
                    ++shots;
                }
            };
        }
        summary = player.Play(stdout);
        Content::SetDevMenuHosting({});
        if (!engine::PlayerPrefs::SaveQuietly()) {
            // Reported once already; the run's result is still printed, but it did not keep its progress.
            summary.failed = true;
            // A failure from the play itself comes first and is not overwritten by the save
            // failure.
            if (summary.failure.empty()) {
                summary.failure = "the preferences could not be saved: " + engine::PlayerPrefs::SaveFailure();
            }
        }
        engine::PlayerPrefs::Close();
        if (window) std::printf("screenshots=%d dir=%s\n", shots, options.screenshotDir.c_str());
    }
    // Done after the block, when the preferences are closed and the plug-in that uses a subfolder
    // of prefs is gone.
    if (freshPrefs) {
        std::error_code ec;
        std::filesystem::remove_all(prefs, ec);
    }
    std::printf("frames_total=%lld\n", static_cast<long long>(summary.frames));
    if (options.soak) {
        std::printf("peak_memory_start_kb=%ld\npeak_memory_end_kb=%ld\n", summary.peakMemoryStartKb,
                    summary.peakMemoryEndKb);
    }
    if (summary.failed) std::printf("failed: %s\n", summary.failure.c_str());
    // Stays the last line printed, since readers of the output look for it there; new output
    // belongs above it.
    std::printf("levels_completed=%d stuck=%d\n", summary.completed, summary.stuck);
    return summary.ExitStatus();
}

}  // namespace Molaris::Autoplay
