// molaris-tool: the headless tool. Commands:
//   demo         a short run of the engine's frame loop with no window
//   screenshot   a PNG of a frame of a scene, drawn off screen (works under SDL_VIDEODRIVER=offscreen)
//   autoplay     the bot plays the game headless from the menu (app/autoplay)
//   android-files, notify, network, popup: the platform services (app/ServicesCommands)
//   social       the Play Games services over the desktop stand-in (app/SocialCommand)
//   replay       plays a recording of `molaris --record FILE` headless to its end state

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Identity.h"
#include "app/ServicesCommands.h"
#include "app/SocialCommand.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "app/autoplay/Replay.h"
#include "content/dev/ColorSchemeTestScene.h"
#include "content/dev/DevMenuHosting.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/SampleScene.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/render/Texture2D.h"
#include "plugin/desktop/DesktopPlugin.h"

namespace {

using namespace engine;

// Turns its object and, every half second of game time, copies a marker that destroys itself later.
class Spinner : public Behaviour {
public:
    // Template that Spawn copies. Spawn tests it before each copy, so while it is empty a
    // half-second pass ends without one.
    Ref<GameObject> marker;
    // Total made, not the number alive: it never goes down when a copy is destroyed. Demo derives
    // the exit code from it.
    int copies = 0;

    void Start() override { StartRoutine(Spawn()); }
    // Scaling by the frame's time keeps the turn rate independent of the frame rate: at 60 fps
    // each frame adds 90 / 60 = 1.5.
    void Update() override { GetTransform()->Rotate(Vector3(0, 90.0f * Time::DeltaTime(), 0)); }

    // The loop has no exit of its own; the routine is only ever suspended at the wait, and Demo
    // simply stops running frames.
    Routine Spawn() {
        while (true) {
            // The wait has to stay ahead of the marker test. The `continue` below comes back here,
            // so a missing marker still gives up control on every pass instead of looping forever
            // within one frame.
            co_await WaitForSeconds(0.5f);
            if (!marker) continue;
            // The copy becomes a child of this object, which is what lets the printed line count
            // the living copies by ChildCount.
            GameObject* copy = Instantiate(*marker, GetTransform());
            // The lifetime is longer than the half-second interval, so copies overlap: one made at
            // 0.5 s lasts until about 1.25 s and is still there when the next is made at 1.0 s,
            // but gone by 1.5 s.
            Destroy(copy, 0.75f);
            ++copies;
            // The alive figure takes one off the child count because the marker itself is a child
            // of the same transform.
            std::printf("  t=%5.2fs  frame %3lld  yaw %6.1f  copies made %d, alive %d\n", Time::GetTime(),
                        static_cast<long long>(Time::FrameCount()), GetTransform()->EulerAngles().y, copies,
                        GetTransform()->ChildCount() - 1);
        }
    }
};

// Doubles as a smoke test: the exit code is 0 only if the routine made at least one copy, so a
// frame loop that never resumes a timed wait gives 1.
int Demo() {
    HeadlessRunner runner;
    SceneManager::RegisterScene("DemoScene", [](Scene&) {
        GameObject* root = GameObject::Create("Rig");
        // Parented to the rig like the copies will be; Spawn's alive count relies on this one
        // extra child.
        GameObject* marker = GameObject::Create("Marker", root->GetTransform());
        marker->SetActive(false);
        // The marker is assigned only once the component exists. Spawn first reads it after its
        // half-second wait, so it is in place by then.
        root->AddComponent<Spinner>()->marker = marker;
    });
    runner.Start("DemoScene");
    std::printf("molaris-tool demo: headless frame loop, 180 frames at 60 fps\n");
    // 180 frames at 60 fps are 3 s of game time, enough for several of Spawn's half-second waits.
    runner.RunFrames(180);
    // Read while the runner is still in scope, since the object and its component belong to the
    // running scene.
    auto* spinner = GameObject::Find("Rig")->GetComponent<Spinner>();
    std::printf("done: %lld frames, %.2f s of game time, %d copies made\n",
                static_cast<long long>(Time::FrameCount()), Time::GetTime(), spinner->copies);
    return spinner->copies > 0 ? 0 : 1;
}

void ScreenshotUsage() {
    std::printf(
        "usage: molaris-tool screenshot [options]\n"
        "  --scene NAME     scene to load: MenuScene, GameScene, ColorSchemeTestScene (the developer menu's\n"
        "                   colour-scheme and camera tools) or %s (the default, a sample)\n"
        "  --frames N       frames to run before the captured one (default 30)\n"
        "  --size WxH       frame size in pixels (default 1280x720)\n"
        "  --output PATH    PNG file to write (default screenshot.png)\n"
        "  --dev-menu       the scenes host the developer menu (development builds)\n"
        "  --dev-menu-open  as --dev-menu, with the menu open from the start\n"
        "Draws off screen; without a display set SDL_VIDEODRIVER=offscreen.\n",
        SampleScene::kName);
}

// Splits at the first lower-case 'x': "1280x720" gives 1280 and 720, while "1280" has no 'x' and
// fails. The outputs may already be overwritten when it returns false, so a caller must not go on
// with them.
bool ParseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    // atoi needs a terminated string, which a piece of a string_view need not be, hence the
    // temporary copy. Text that is not a number gives 0 and is turned down by the range check.
    w = std::atoi(std::string(text.substr(0, x)).c_str());
    h = std::atoi(std::string(text.substr(x + 1)).c_str());
    return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// Returns 0 for a written picture or the help text, 1 when the display, window, capture or file
// fails, and 2 for bad arguments or an unknown scene.
int Screenshot(const std::vector<std::string>& args) {
    std::string scene = SampleScene::kName;
    std::string output = "screenshot.png";
    int frames = 30, width = 1280, height = 720;
    Molaris::Content::DevMenuHosting devMenu;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // False for the last argument, so a trailing "--scene" with no value falls through to the
        // error branch instead of reading past the end.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            ScreenshotUsage();
            return 0;
        } else if (a == "--scene" && hasValue) {
            scene = args[++i];
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(args[++i].c_str());
            if (frames < 0) frames = 0;
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(args[++i], width, height)) {
                // The index was already advanced by the parse above, so args[i] is the rejected
                // value here, not "--size".
                std::fprintf(stderr, "molaris-tool screenshot: bad size '%s' (want WxH)\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--output" && hasValue) {
            output = args[++i];
        } else if (a == "--dev-menu" || a == "--dev-menu-open") {
            // Both fields are replaced each time, so the last of the two options wins:
            // "--dev-menu-open --dev-menu" leaves the menu closed at the start.
            devMenu = {true, a == "--dev-menu-open"};
        } else {
            std::fprintf(stderr, "molaris-tool screenshot: unknown or incomplete option '%s'\n", a.c_str());
            ScreenshotUsage();
            return 2;
        }
    }

    std::string why;
    if (!Window::DisplayAvailable(&why, true)) {
        std::fprintf(stderr,
                     "molaris-tool screenshot: no display for GL (%s); try SDL_VIDEODRIVER=offscreen\n",
                     why.c_str());
        return 1;
    }
    WindowSettings settings;
    settings.title = "molaris-tool screenshot";
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    // Declared outside the try block so that the window outlives it, and ahead of the runner's
    // scope so that it is destroyed last.
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "molaris-tool screenshot: %s\n", e.what());
        return 1;
    }
    // Set inside the scope below and returned after it, once the runner and plug-in are gone.
    int status = 0;
    {
        // The engine ends before the window, so its GL objects go while the context lives.
        HeadlessRunner runner;
        // The game's stand-in plug-in, with the game's own files (a level scene starts attribution).
        vxkit::ScopedDesktopPlugin plugin(std::filesystem::path(Application::PersistentDataPath()) / "VxKit");
        SampleScene::Register();
        Molaris::Autoplay::RegisterShippedScenes();  // MenuScene and GameScene, with the configuration
        Molaris::Content::SetDevMenuHosting(devMenu);
        Molaris::Content::RegisterColorSchemeTestScene(devMenu.openAtStart);
        WindowGraphics::Parts parts = WindowGraphics::Attach(*window);
        // Must follow all the registrations above, or a valid name would be refused. The early
        // return still unwinds the runner before the window.
        if (!SceneManager::HasScene(scene)) {
            std::fprintf(stderr, "molaris-tool screenshot: no scene named '%s'\n", scene.c_str());
            return 2;
        }
        runner.Start(scene);
        runner.RunFrames(frames);
        auto image = WindowGraphics::CaptureFrame(runner.GetRuntime());
        // The order matters: WritePng dereferences the image, so the empty case has to be caught
        // first. Both failures share one message.
        if (!image || !WindowGraphics::WritePng(*image, output)) {
            std::fprintf(stderr, "molaris-tool screenshot: could not write %s\n", output.c_str());
            status = 1;
        } else {
            // No frame is run between the capture and this read.
            const RenderStats& stats = parts.renderer->LastFrameStats();
            std::printf("wrote %s (%dx%d, scene %s after %d frames; %d draw calls, %d triangles)\n",
                        output.c_str(), image->Width(), image->Height(), scene.c_str(), frames,
                        stats.drawCalls, stats.triangles);
        }
    }
    return status;
}

void Usage() {
    std::puts(
        "usage: molaris-tool <command> [options]\n"
        "commands:\n"
        "  demo         run the headless demonstration of the frame loop (the default)\n"
        "  screenshot   write a PNG of a frame of a scene (molaris-tool screenshot --help)\n"
        "  autoplay     play the game headless like a player (molaris-tool autoplay --help)\n"
        "  android-files  write the Android manifest and build script (molaris-tool android-files --help)\n"
        "  notify       schedule or cancel a local notification (molaris-tool notify --help)\n"
        "  network      print the network status and its changes (molaris-tool network --help)\n"
        "  popup        show the activity's dialog or toast in the overlay (molaris-tool popup --help)\n"
        "  social       sign in, unlock, submit scores, load pages, save and load values through the\n"
        "               desktop Play Games stand-in (molaris-tool social --help)\n"
        "  replay       play a recording of `molaris --record FILE` (molaris-tool replay --help)\n"
        "  help         show this text (also --help, -h)");
}

}  // namespace

int main(int argc, char** argv) {
    // The same identity as the game's: the tool reads and writes the same preference folder.
    Application::SetIdentity(Molaris::App::kCompany, Molaris::App::kProduct);
    const std::string command = argc > 1 ? argv[1] : "demo";
    // Drops the program name and the command: "screenshot --frames 5" leaves {"--frames", "5"}.
    // With no command argc is 1, and starting at argv + 1 gives an empty list where argv + 2 would
    // lie beyond the end.
    std::vector<std::string> args(argv + (argc > 1 ? 2 : 1), argv + argc);
    if (command == "demo") return Demo();
    if (command == "screenshot") return Screenshot(args);
    if (command == "social") return Molaris::ToolCommands::SocialMain(args);
    // The scene registration is handed over as a function, not called here; Screenshot calls the
    // same one itself.
    if (command == "autoplay") return Molaris::Autoplay::Main(args, Molaris::Autoplay::RegisterShippedScenes);
    if (command == "replay")
        return Molaris::Autoplay::ReplayMain(args, Molaris::Autoplay::RegisterShippedScenes);
    if (command == "android-files") return Molaris::ToolCommands::AndroidFiles(args);
    if (command == "notify") return Molaris::ToolCommands::Notify(args);
    if (command == "network") return Molaris::ToolCommands::Network(args);
    if (command == "popup") return Molaris::ToolCommands::Popup(args);
    if (command == "help" || command == "--help" || command == "-h") {
        Usage();
        return 0;
    }
    // The error goes to stderr, and the code 2 matches what Screenshot returns for bad arguments.
    std::fprintf(stderr, "molaris-tool: unknown command '%s'\n", command.c_str());
    Usage();
    return 2;
}
