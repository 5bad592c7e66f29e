/*
 * Starts and stops the recording of a play, and plays a recording again without a player.
 * StartRecording stores the seed and level with the input; PlayRecording puts both back before the
 * first scene starts, then steps one recorded frame after another. ReplayMain wraps this in a
 * command with its own preferences folder and optional pictures. EndState condenses the result
 * into one line, and has to be called while the runtime still lives.
 */
#include "app/autoplay/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "game/level/Game.h"
#include "game/level/GameLink.h"
#include "game/leveling/GameState.h"
#include "game/leveling/Progress.h"

namespace Molaris::Autoplay {

namespace {

void PrintReplayUsage(std::FILE* out) {
    std::fputs(
        "usage: molaris-tool replay FILE [options]\n"
        "Plays a recording made with `molaris --record FILE` headless, with its frame durations, screen\n"
        "sizes and seed, from fresh preferences at the recorded level, and prints the end state.\n"
        "  --screenshots N     draw off screen and write a PNG every N frames (without a display set\n"
        "                      SDL_VIDEODRIVER=offscreen)\n"
        "  --screenshot-dir D  folder for the PNGs (default replay-shots)\n",
        out);
}

// Five fixed decimals make end states comparable as plain text: 0.5 prints as 0.50000, and
// differences too small for the fifth decimal vanish.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", value);
    return text;
}

}  // namespace

bool StartRecording(engine::InputRecordingWriter& writer, const std::string& path, std::int32_t seed) {
    // Seeding comes before the file is opened, so the shared generator is reseeded even when Open
    // fails and false is returned.
    engine::Random::Shared().InitState(seed);
    engine::InputModule& input = engine::Input::Module();
    const std::map<std::string, std::string> values{{SeedValue, std::to_string(seed)},
                                                    {LevelValue, std::to_string(Progress::Level())}};
    if (!writer.Open(path, values, input.TouchSupported(), input.MousePresent(), engine::Screen::Dpi()))
        return false;
    // The module gets a pointer to the caller's writer, which therefore has to stay alive until
    // StopRecording detaches it.
    input.SetRecorder(&writer);
    return true;
}

void StopRecording(engine::InputRecordingWriter& writer) {
    // The runtime may already be gone, and then there is no input module to detach from. Otherwise
    // the module lets go of the writer before the file closes.
    if (engine::Runtime::CurrentOrNull()) engine::Input::Module().SetRecorder(nullptr);
    writer.Close();
}

std::string EndState() {
    std::ostringstream line;
    line << "scene=" << engine::SceneManager::GetActiveScene().Name()
         << " frames=" << engine::Time::FrameCount() << " time=" << Number(engine::Time::TimeAsDouble())
         << " level=" << Progress::Level()
         << " completed=" << (Leveling::GameState::isLevelCompleted ? 1 : 0);
    Game* game = dynamic_cast<Game*>(GameLink::Game());
    if (game != nullptr && game->IsActiveAndEnabled()) {
        line << " task=" << game->CurrentTaskIndex() << " teeth_left=";
        bool any = false;
        for (std::size_t i = 0; i < game->tooths.size(); ++i) {
            const auto& tooth = game->tooths[i];
            // Skips empty slots, finished teeth and teeth without problems. If the teeth at
            // indices 2 and 5 remain, the line reads teeth_left=2,5.
            if (!tooth || tooth->Completed() || tooth->ProblemsAffectedBy().empty()) continue;
            line << (any ? "," : "") << i;
            any = true;
        }
        if (!any) line << "none";
        if (game->toolController) {
            const engine::Transform* rig = game->toolController->GetTransform();
            const engine::Vector3 p = rig->Position();
            const engine::Vector3 e = rig->EulerAngles();
            line << " rig=" << Number(p.x) << "," << Number(p.y) << "," << Number(p.z)
                 << " yaw=" << Number(e.y);
        }
    }
    return line.str();
}

// Needs a current runtime and open preferences. A recording without a seed value uses seed 1, and
// one without a level value leaves the stored level alone.
void PlayRecording(engine::HeadlessRunner& runner, const engine::InputRecording& recording,
                   const std::function<void(float)>& stepFrame) {
    std::int32_t seed = 1;
    if (auto it = recording.values.find(SeedValue); it != recording.values.end())
        seed = static_cast<std::int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
    if (auto it = recording.values.find(LevelValue); it != recording.values.end())
        Progress::SetLevel(static_cast<std::int32_t>(std::strtol(it->second.c_str(), nullptr, 10)));
    engine::Random::Shared().InitState(seed);
    // All events are scheduled up front under their recorded frame numbers, so the loop below only
    // has to step.
    auto& script =
        engine::Input::UseBackend<engine::ScriptedInput>(recording.touchSupported, recording.mousePresent);
    for (const engine::RecordedFrame& frame : recording.frames) {
        for (const engine::InputEvent& event : frame.events) script.At(frame.frame, event);
    }
    engine::Screen::SetDpi(recording.dpi);
    // The first frame's size is set before Start, so that the scene is already built at the
    // recorded size; the loop then follows later size changes.
    if (!recording.frames.empty())
        engine::Screen::SetSize(recording.frames.front().screenWidth, recording.frames.front().screenHeight);
    runner.Start(MenuSceneName);
    for (const engine::RecordedFrame& frame : recording.frames) {
        engine::Screen::SetSize(frame.screenWidth, frame.screenHeight);
        if (stepFrame) {
            stepFrame(frame.seconds);
        } else {
            runner.Step(frame.seconds);
        }
    }
}

// Returns 0 on success or after --help, 2 for a wrong command line, and 1 when loading, the
// window, the folder or the replay itself fails.
int ReplayMain(const std::vector<std::string>& args, const SceneSetup& setup) {
    std::string path;
    int screenshotEvery = 0;
    std::string screenshotDir = "replay-shots";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            PrintReplayUsage(stdout);
            return 0;
        } else if (a == "--screenshots" && hasValue) {
            screenshotEvery = std::atoi(args[++i].c_str());
            // atoi gives 0 for text that is not a number, so this test turns that away too, and
            // the modulo further down never divides by zero.
            if (screenshotEvery < 1) {
                std::fprintf(stderr, "molaris-tool replay: --screenshots wants a frame interval\n");
                return 2;
            }
        } else if (a == "--screenshot-dir" && hasValue) {
            screenshotDir = args[++i];
        } else if (path.empty() && !a.empty() && a[0] != '-') {
            path = a;
        } else {
            // An option missing its value at the end of the line lands here, as does a second file
            // name.
            std::fprintf(stderr, "molaris-tool replay: unknown or incomplete option '%s'\n", a.c_str());
            PrintReplayUsage(stderr);
            return 2;
        }
    }
    if (path.empty()) {
        PrintReplayUsage(stderr);
        return 2;
    }
    std::string error;
    const std::optional<engine::InputRecording> recording = engine::InputRecording::Load(path, error);
    if (!recording) {
        std::fprintf(stderr, "molaris-tool replay: %s\n", error.c_str());
        return 1;
    }

    // Stays null without --screenshots, and later serves as the test for whether to draw. It is
    // declared outside the try block so that it outlives the runner.
    std::unique_ptr<engine::Window> window;
    if (screenshotEvery > 0) {
        const auto& frames = recording->frames;
        window = OpenScreenshotWindow("molaris-tool replay", screenshotDir,
                                      frames.empty() ? 0 : frames.front().screenWidth,
                                      frames.empty() ? 0 : frames.front().screenHeight);
        if (!window) return 1;
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "molaris-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern holds the real folder
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "molaris-tool replay: cannot make a preferences folder\n");
        return 1;
    }
    // An empty string marks failure; a successful EndState is never empty, as it begins with
    // "scene=".
    std::string end;
    int shots = 0;
    try {
        // The engine ends before the window, so its GL objects go while the context lives.
        engine::HeadlessRunner runner;
        engine::PlayerPrefs::Open(pattern);
        if (setup) setup();
        std::function<void(float)> step;
        if (window) {
            engine::WindowGraphics::Attach(*window);
            step = [&](float seconds) {
                // Tests the number of the frame about to be stepped: with an interval of 30, a
                // count of 29 means the coming frame is drawn.
                if ((engine::Time::FrameCount() + 1) % screenshotEvery != 0) {
                    runner.Step(seconds);
                    return;
                }
                // CaptureFrame takes the place of Step for this frame and gets the same duration;
                // calling both would run the frame's time twice.
                auto image = engine::WindowGraphics::CaptureFrame(runner.GetRuntime(), seconds);
                char name[64];
                std::snprintf(name, sizeof name, "frame-%07lld.png",
                              static_cast<long long>(engine::Time::FrameCount()));
                // Only pictures really written are counted. A failed capture or write does not
                // stop the replay.
                if (image &&
                    engine::WindowGraphics::WritePng(*image, std::filesystem::path(screenshotDir) / name))
                    ++shots;
            };
        }
        PlayRecording(runner, *recording, step);
        end = EndState();
        engine::PlayerPrefs::Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris-tool replay: %s\n", e.what());
        // The line may already be filled if closing the preferences throws, so it is cleared to
        // make the command return 1.
        end.clear();
    }
    std::error_code ec;
    // With an error code passed in, a failed removal neither throws nor changes the exit status.
    std::filesystem::remove_all(pattern, ec);
    if (end.empty()) return 1;
    if (window) std::printf("screenshots=%d dir=%s\n", shots, screenshotDir.c_str());
    std::printf("%s\n", end.c_str());
    return 0;
}

}  // namespace Molaris::Autoplay
