// molaris: the game. Opens a window and plays menu, level, menu… for as long as the window is open; the
// player's progress lives in the preferences store in the game's data folder and is saved at each scene
// switch, a few seconds after a change, and when the window closes or the game goes to the background. On a
// machine without a display it says so and runs a short headless demonstration instead: the autoplay bot
// plays a few levels from the menu.
//
//   molaris                  play
//   molaris --record FILE    play, and keep the input in FILE for `molaris-tool replay FILE`
//   molaris --exit-after-first-frame
//                            start as for playing, and end once the first frame is presented, printing
//                            "first_frame_monotonic_ns=…" (when it was finished, on the monotonic clock)
//                            for the start-up benchmark

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <random>
#include <string>

#include "app/Identity.h"
#include "app/VibrationFeedback.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/Replay.h"
#include "content/dev/DevMenuHosting.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Application.h"
#include "engine/core/Connection.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/gl/FontAtlases.h"
#include "engine/input/InputRecording.h"
#include "engine/overlay/Overlay.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/platform/sdl/WindowPlacement.h"
#include "engine/platform/sdl/WindowVisibility.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsAutosave.h"
#include "foundation/assets/GUIDMapper.h"
#include "game/configuration/Config.h"
#include "plugin/desktop/ActivityStandIn.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/NotificationStandIn.h"

namespace {

using namespace Molaris;

constexpr int DemonstrationLevels = 1;

void RegisterContent() {
    Content::RegisterGameScene();  // also the materials the configuration names
    Content::RegisterMenuScene();
    Configuration::Config::RegisterStartupHook();
    GUIDMapper::RegisterStartupHook();
}

// The preferences store in the game's data folder (~/.local/share/Molaris/Molaris on Linux), the same
// folder every part of the program uses, and the stand-in of the Android plug-in with its files in the
// folder's "VxKit".
void OpenPreferences() {
    const std::filesystem::path preferences = engine::Application::PersistentDataPath();
    engine::PlayerPrefs::Open(preferences);
    vxkit::InstallDesktopPlugin({preferences / "VxKit", engine::Application::StreamingAssetsPath() +
                                                            "/VxSocialGPGS/achievements.json"});
}

// Start-up is measured to this moment: the first frame presented and finished by the driver.
void PrintFirstFrameMoment() {
    glFinish();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first_frame_monotonic_ns=%lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + static_cast<long long>(now.tv_nsec));
    std::fflush(stdout);
}

int PlayInWindow(const std::string& recordPath, bool exitAfterFirstFrame) {
    OpenPreferences();
    // The window opens as the player left it, and never larger than the screen's usable area.
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    engine::WindowSettings settings;
    settings.fitToUsableArea = true;
    if (const auto placement = engine::WindowPlacementFile::Load(folder)) {
        settings.width = placement->width;
        settings.height = placement->height;
        settings.fullscreen = placement->fullscreen;
    }
    // The GUI font is rasterised on a worker while the window and its GL context open; the first frame
    // takes it.
    engine::FontAtlases::BuildGuiInBackground();
    engine::Window window(settings);
    int status = 0;
    {
        engine::Runtime runtime;
        engine::PrefsAutosave::Install(runtime);
        engine::WindowLoop loop(window, runtime);
        engine::WindowGraphics::Attach(window, &loop);
        engine::InputRecordingWriter recording;
        if (!recordPath.empty()) {
            const auto seed = static_cast<std::int32_t>(std::random_device{}() & 0x7fffffff);
            if (!Autoplay::StartRecording(recording, recordPath, seed)) {
                std::fprintf(stderr, "molaris: cannot write the recording %s\n", recordPath.c_str());
                return 1;
            }
            std::printf("molaris: recording the input to %s\n", recordPath.c_str());
        }
        // Web pages open in the desktop's browser; notifications shown without the desktop's service become
        // toasts in the window (the stand-in's timer thread hands them over through the main-thread queue).
        engine::Application::SetUrlOpener(
            [](const std::string& url) { vxkit::OpenUrlWithDesktopOpener(url); });
        // The window's focus and minimising are the activity's visibility on the desktop.
        const engine::ScopedConnection visibility = loop.RawEvents().Add([](const SDL_Event& event) {
            if (const auto visible = engine::WindowVisibilityChange(event))
                vxkit::SetActivityVisible(*visible);
        });
        std::weak_ptr<engine::MainThreadQueue> queue = runtime.MainThread();
        vxkit::SetNotificationToastListener([queue](const std::string& text) {
            if (auto main = queue.lock()) main->Post([text] { engine::Overlay::Get().Toast(text); });
        });
        App::InstallVibrationFeedback(runtime.MainThread());
        runtime.Start(Content::MenuSceneName);
        // The first frame goes out before the sound card is opened (opening it can take a tenth of a second
        // and more); the menu plays no sound before the player acts.
        const bool playing = loop.Turn();
        if (exitAfterFirstFrame && playing) {
            PrintFirstFrameMoment();
            engine::Application::Quit();
        }
        std::string why;
        if (!engine::UseSdlAudio(runtime, &why)) std::printf("molaris: no sound (%s)\n", why.c_str());
        status = loop.Run();
        App::RemoveVibrationFeedback();
        vxkit::SetNotificationToastListener({});
        Autoplay::StopRecording(recording);
    }
    engine::WindowPlacementFile::Save(folder, window.Placement());
    return status;
}

// Without a display: the autoplay bot plays a few levels headless from the menu, with a throw-away
// preferences folder (the player's progress is left alone), and prints each level.
int HeadlessDemonstration() {
    std::printf("The autoplay bot plays %d level from the menu, with no window:\n", DemonstrationLevels);
    return Autoplay::Main({"--levels", std::to_string(DemonstrationLevels)}, {});
}

}  // namespace

int main(int argc, char** argv) {
    // Who we are, before anything asks: it names the preference folder players' progress lives in.
    engine::Application::SetIdentity(Molaris::App::kCompany, Molaris::App::kProduct);
    std::string recordPath;
    bool exitAfterFirstFrame = false;
    try {
        RegisterContent();
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--dev-menu") {
                Content::SetDevMenuHosting({true, false});
            } else if (a == "--record" && i + 1 < argc) {
                recordPath = argv[++i];
            } else if (a == "--exit-after-first-frame") {
                exitAfterFirstFrame = true;
            } else {
                std::fprintf(stderr,
                             "molaris: unknown option '%s' (known: --dev-menu, --record FILE, "
                             "--exit-after-first-frame)\n",
                             a.c_str());
                return 2;
            }
        }
        std::string why;
        if (!engine::Window::DisplayAvailable(&why)) {
            std::printf("molaris: no display (%s); running a short headless demonstration instead.\n",
                        why.c_str());
            return HeadlessDemonstration();
        }
        return PlayInWindow(recordPath, exitAfterFirstFrame);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris: %s\n", e.what());
        return 1;
    }
}
