// molaris: the game. Opens a window and plays menu, level, menu… for as long as the window is open; the
// player's progress lives in the preferences store in the platform's preference folder and is saved when the
// window closes or the game goes to the background. On a machine without a display it says so and runs a
// short headless demonstration instead: the autoplay bot plays a few levels from the menu.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "app/Identity.h"
#include "app/VibrationFeedback.h"
#include "app/autoplay/Autoplay.h"
#include "content/dev/DevMenuHosting.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/overlay/Overlay.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/platform/sdl/WindowLoop.h"
#include "engine/prefs/PlayerPrefs.h"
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
}

// The preferences store in SDL's folder for this game (~/.local/share/Molaris/Molaris on Linux), and the
// stand-in of the Android plug-in with its files in the folder's "VxKit".
void OpenPreferences() {
    std::filesystem::path preferences = engine::Application::PersistentDataPath();
    char* folder = SDL_GetPrefPath(engine::Application::CompanyName().c_str(),
                                   engine::Application::ProductName().c_str());
    if (folder) {
        preferences = folder;
        engine::PlayerPrefs::Open(folder);
        SDL_free(folder);
    }
    // Without one the store opens its default folder on first use.
    vxkit::InstallDesktopPlugin({preferences / "VxKit"});
    App::InstallVibrationFeedback();
}

int PlayInWindow() {
    OpenPreferences();
    engine::Window window(engine::WindowSettings{});
    engine::Runtime runtime;
    engine::WindowLoop loop(window, runtime);
    engine::WindowGraphics::Attach(window, &loop);
    // Web pages open in the desktop's browser; notifications shown without the desktop's service become
    // toasts in the window (the stand-in's timer thread hands them over through the main-thread queue).
    engine::Application::SetUrlOpener([](const std::string& url) { vxkit::OpenUrlWithDesktopOpener(url); });
    std::weak_ptr<engine::MainThreadQueue> queue = runtime.MainThread();
    vxkit::SetNotificationToastListener([queue](const std::string& text) {
        if (auto main = queue.lock()) main->Post([text] { engine::Overlay::Get().Toast(text); });
    });
    runtime.Start(Content::MenuSceneName);
    int status = loop.Run();
    vxkit::SetNotificationToastListener({});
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
    try {
        RegisterContent();
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--dev-menu") {
                Content::SetDevMenuHosting({true, false});
            } else {
                std::fprintf(stderr, "molaris: unknown option '%s' (known: --dev-menu)\n", a.c_str());
                return 2;
            }
        }
        std::string why;
        if (!engine::Window::DisplayAvailable(&why)) {
            std::printf("molaris: no display (%s); running a short headless demonstration instead.\n",
                        why.c_str());
            return HeadlessDemonstration();
        }
        return PlayInWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris: %s\n", e.what());
        return 1;
    }
}
