#include "app/ServicesCommands.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/autoplay/AutoplayScenes.h"
#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/overlay/Overlay.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/NotificationStandIn.h"
#include "services/activity/VxActivity.h"
#include "services/attribution/VxAppsflyerSettings.h"
#include "services/buildsettings/AndroidFiles.h"
#include "services/buildsettings/AndroidSettingUtils.h"
#include "services/buildsettings/GradleBuldSettings.h"
#include "services/buildsettings/TargetSettings.h"
#include "services/networking/ReachabilityAndroid.h"
#include "services/networking/ReachabilityHandler.h"
#include "services/notifications/VxNotificationManager.h"
#include "services/social/VxGPGSSettings.h"

namespace Molaris::ToolCommands {
namespace {

namespace fs = std::filesystem;
using Modules::Networking::NetworkStatus;

// The stand-in plug-in's folder shared with the game.
fs::path PluginFolder() {
    return fs::path(engine::Application::PersistentDataPath()) / "VxKit";
}

// There is no default case, so a compiler that checks enum switches can point here when
// NetworkStatus gains a value. NotReachable and a value outside the enum both end at the final
// return.
const char* StatusName(NetworkStatus status) {
    switch (status) {
        case NetworkStatus::ReachableViaWwan:
            return "reachable via mobile data";
        case NetworkStatus::ReachableViaWiFi:
            return "reachable via Wi-Fi or local network";
        case NetworkStatus::NotReachable:
            break;
    }
    return "not reachable";
}

// The defaults quoted in this and the other usage texts are plain text. They have to be changed
// together with the initial values of the locals in the matching command.
void AndroidFilesUsage() {
    std::puts(
        "usage: molaris-tool android-files [options]\n"
        "  --out DIR        folder to write AndroidManifest.xml and mainTemplate.gradle into (default "
        "android)\n"
        "  --templates DIR  folder of the templates (default the assets' Plugins/Android; never edited)\n"
        "  --app-id ID      value for every manifest fragment's {0}, in place of each service's own app id\n"
        "                   (digits are written as \\u escapes)\n"
        "Fills the templates from the GradleBuldSettings asset and the Play Games and attribution settings\n"
        "(their build settings and dependency lines); the manifest's package is the TargetSettings asset's\n"
        "Android application identifier when it has one.");
}

void NotifyUsage() {
    std::puts(
        "usage: molaris-tool notify [options]\n"
        "  --title TEXT     the title (default \"Molaris\")\n"
        "  --text TEXT      the description\n"
        "  --in SECONDS     fire after this many seconds (default 0: at once); the tool waits for it\n"
        "  --key KEY        the group (default \"tool\"); --id ID within it (default \"1\")\n"
        "  --repeat DAYS    repeat every DAYS days (default 0: once)\n"
        "  --cancel KEY     cancel every pending notification of KEY instead\n"
        "Shown through the desktop's notification service, or as a log line where there is none.");
}

void PopupUsage() {
    std::puts(
        "usage: molaris-tool popup [options]\n"
        "  --title TEXT       the dialog's title (default \"Molaris\")\n"
        "  --message TEXT     its message\n"
        "  --button LABEL     a button, up to three (positive, negative, neutral in that order)\n"
        "  --press LABEL      press this button like the autoplay bot (default: the first)\n"
        "  --toast TEXT       show a toast instead of (or with) the dialog\n"
        "  --screenshot PNG   draw it over the menu into PNG instead of pressing (needs a display; try\n"
        "                     SDL_VIDEODRIVER=offscreen)\n"
        "Shows the activity's dialog and toast through the desktop stand-in, in the window's overlay.");
}

void NetworkUsage() {
    std::puts(
        "usage: molaris-tool network [--watch SECONDS]\n"
        "Prints the machine's network status; with --watch, also every change during that time.");
}

}  // namespace

// Writes the manifest and Gradle file from three blocks of build settings. The engine starts only
// after all options are read, so --help and a bad option return without it.
int AndroidFiles(const std::vector<std::string>& args) {
    fs::path out = "android";
    fs::path templates = fs::path(engine::Application::DataPath()) / "Plugins" / "Android";
    std::string appId;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option that needs a value but comes last fails its branch and ends in the error
        // branch: for the single argument "--out", 0 + 1 < 1 is false. The value itself is not
        // inspected, so "--out --app-id x" takes "--app-id" as the folder and then rejects "x".
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--help" || args[i] == "-h") {
            AndroidFilesUsage();
            return 0;
        } else if (args[i] == "--out" && hasValue) {
            out = args[++i];
        } else if (args[i] == "--templates" && hasValue) {
            templates = args[++i];
        } else if (args[i] == "--app-id" && hasValue) {
            appId = args[++i];
        } else {
            std::fprintf(stderr, "molaris-tool android-files: unknown or incomplete option '%s'\n",
                         args[i].c_str());
            AndroidFilesUsage();
            return 2;
        }
    }
    engine::HeadlessRunner runner;
    try {
        // The library's own settings first, then each service's, in a fixed order so that the same assets
        // write the same bytes.
        VxGPGSSettings::RegisterAndroidMembers();
        VxAppsflyerSettings::RegisterAndroidMembers();
        // Both service classes have registered their members by now, since CollectBuildSettings is
        // given nothing but the type. The order of this vector is the order in which the blocks
        // are handed to WriteAndroidFiles, so a new service belongs at a fixed place in it.
        std::vector<AndroidBuildSettings> settings{
            GradleBuldSettings::AndroidSettings(),
            AndroidSettingUtils::CollectBuildSettings<VxGPGSSettings>(),
            AndroidSettingUtils::CollectBuildSettings<VxAppsflyerSettings>()};
        // A list of one key gives each block a value for {0} only. Without --app-id this step is
        // left out and each block keeps the keys it came with.
        if (!appId.empty()) {
            for (auto& each : settings) each.SetKeysToManifest({appId});
        }
        auto written = WriteAndroidFiles(templates, out, settings, TargetSettings::ApplicationIdentifier());
        std::printf("wrote %s\nwrote %s\n", written.manifest.string().c_str(),
                    written.gradle.string().c_str());
    } catch (const engine::Exception& e) {
        // An engine::Exception from collecting the settings or writing the files becomes a message
        // and status 1. Other exception types are not caught here and go on to the caller.
        std::fprintf(stderr, "molaris-tool android-files: %s\n", e.what());
        return 1;
    }
    return 0;
}

// Schedules one notification and stays alive until it has had time to fire, or cancels a group and
// returns at once. The toast listener makes the result visible on standard output.
int Notify(const std::vector<std::string>& args) {
    std::string title = "Molaris";
    std::string text;
    std::string key = "tool";
    std::string id = "1";
    std::string cancel;
    double in = 0;
    int repeat = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            NotifyUsage();
            return 0;
        } else if (a == "--title" && hasValue) {
            title = args[++i];
        } else if (a == "--text" && hasValue) {
            text = args[++i];
        } else if (a == "--in" && hasValue) {
            in = std::atof(args[++i].c_str());
        } else if (a == "--key" && hasValue) {
            key = args[++i];
        } else if (a == "--id" && hasValue) {
            id = args[++i];
        } else if (a == "--repeat" && hasValue) {
            // Text that is not a number gives 0 here, which means the notification is shown once.
            repeat = std::atoi(args[++i].c_str());
        } else if (a == "--cancel" && hasValue) {
            cancel = args[++i];
        } else {
            std::fprintf(stderr, "molaris-tool notify: unknown or incomplete option '%s'\n", a.c_str());
            NotifyUsage();
            return 2;
        }
    }
    // Checked before the engine starts. The upper limit also bounds the sleep further down: 3600
    // seconds is 3,600,000 ms, which fits a long on every platform, and the command lasts about an
    // hour at most.
    if (in < 0 || in > 3600 || repeat < 0) {
        std::fprintf(stderr, "molaris-tool notify: --in takes 0 to 3600 seconds, --repeat 0 or more days\n");
        return 2;
    }
    engine::HeadlessRunner runner;
    vxkit::ScopedDesktopPlugin plugin(PluginFolder());
    // Cancelling wins over scheduling: the title, text, time and repeat options are read but have
    // no effect when --cancel names a group.
    if (!cancel.empty()) {
        VxNotificationManager::CancelAllLocalNotification(cancel);
        std::printf("cancelled the notifications of '%s'\n", cancel.c_str());
        return 0;
    }
    // Set before anything is scheduled, because with the default delay of 0 the notification may
    // fire straight away and its toast would otherwise go unprinted.
    vxkit::SetNotificationToastListener(
        [](const std::string& shown) { std::printf("toast: %s\n", shown.c_str()); });
    VxNotificationManager::Init();
    // The fire time is a point in time computed from the clock at this call, not a delay.
    VxNotificationManager::ScheduleLocalNotification(key, id, title, text,
                                                     engine::DateTime::Now().AddSeconds(in), repeat);
    // The printed delay is rounded to whole seconds while the wait uses the full value: --in 1.25
    // prints 1 and then sleeps 1250 ms plus a margin of 2 s, 3.25 s in all.
    std::printf("scheduled '%s' in %.0f s\n", title.c_str(), in);
    // The stand-in's timer fires it; the tool stays until then.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(in * 1000)) +
                                std::chrono::seconds(2));
    // Dropped while the plug-in still exists, so that no later user of the listener in this
    // process gets the tool's printing.
    vxkit::SetNotificationToastListener({});
    return 0;
}

// Shows a dialog, a toast or both, then does one of two things: with --screenshot it captures the
// frame into a PNG, otherwise it prints what the overlay holds and presses a button.
int Popup(const std::vector<std::string>& args) {
    std::string title = "Molaris";
    std::string message;
    std::vector<std::string> buttons;
    std::string press;
    std::string toast;
    std::string screenshot;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            PopupUsage();
            return 0;
        } else if (a == "--title" && hasValue) {
            title = args[++i];
        } else if (a == "--message" && hasValue) {
            message = args[++i];
        } else if (a == "--button" && hasValue && buttons.size() < 3) {
            // A fourth --button fails the size check in this branch and is reported as an unknown
            // option. The limit matters because the position in this list is later cast to
            // ButtonIndex, which covers positive, negative and neutral.
            buttons.push_back(args[++i]);
        } else if (a == "--press" && hasValue) {
            press = args[++i];
        } else if (a == "--toast" && hasValue) {
            toast = args[++i];
        } else if (a == "--screenshot" && hasValue) {
            screenshot = args[++i];
        } else {
            std::fprintf(stderr, "molaris-tool popup: unknown or incomplete option '%s'\n", a.c_str());
            PopupUsage();
            return 2;
        }
    }
    // A dialog is left out only when a toast is the sole content. "--toast Hi" gives a toast,
    // "--toast Hi --message Yo" gives both, and no options at all give a dialog with just the
    // default title. A --title beside --toast does not bring up a dialog by itself.
    bool dialog = !buttons.empty() || !message.empty() || toast.empty();
    // Declared ahead of the plug-in, the engine and the graphics parts so that it is destroyed
    // after them. It stays empty without --screenshot, and the later code uses that to tell the
    // two modes apart.
    std::optional<engine::Window> window;
    if (!screenshot.empty()) {
        std::string why;
        if (!engine::Window::DisplayAvailable(&why, true)) {
            std::fprintf(stderr,
                         "molaris-tool popup: no display for GL (%s); try SDL_VIDEODRIVER=offscreen\n",
                         why.c_str());
            return 1;
        }
        engine::WindowSettings settings;
        settings.title = "molaris-tool popup";
        settings.hidden = true;
        settings.vsync = false;
        window.emplace(settings);
    }
    vxkit::ScopedDesktopPlugin plugin(PluginFolder());
    engine::HeadlessRunner runner;
    // Kept in a local until the command returns, and declared after the engine and the window so
    // that it is released before both.
    std::optional<engine::WindowGraphics::Parts> parts;
    if (window) {
        // The scenes must be registered before Start can find "MenuScene" by name. The first
        // frames draw the menu that will lie behind the dialog.
        Molaris::Autoplay::RegisterShippedScenes();
        parts = engine::WindowGraphics::Attach(*window);
        runner.Start("MenuScene");
        runner.RunFrames(10);
    }
    // Holds the index of the pressed button, or -1 while there is none. It is atomic because the
    // button callback runs on another thread than the polling loop below.
    std::atomic<int> pressed = -1;
    if (dialog) {
        std::vector<VxAndroidButtonOnPopup> list;
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            // The index is captured by value, so each callback keeps its own number: with "Yes"
            // and "No", pressing "No" stores 1. The result is shared by reference and outlives the
            // wait below.
            list.push_back({buttons[b], [&pressed, b] { pressed = static_cast<int>(b); },
                            static_cast<VxAndroidButtonOnPopup::ButtonIndex>(b)});
        }
        VxActivity::ShowPopup(title, message, true, list, true);
    }
    if (!toast.empty()) VxActivity::ShowToast(toast);
    // The engine has to run frames before the overlay is read, both for the printed report and for
    // the screenshot.
    runner.RunFrames(2);
    auto& overlay = engine::Overlay::Get();
    if (window) {
        runner.RunFrames(20);
        auto image = engine::WindowGraphics::CaptureFrame(runner.GetRuntime());
        if (!image || !engine::WindowGraphics::WritePng(*image, screenshot)) {
            std::fprintf(stderr, "molaris-tool popup: could not write %s\n", screenshot.c_str());
            return 1;
        }
        std::printf("wrote %s\n", screenshot.c_str());
        return 0;
    }
    for (const auto& shown : overlay.Toasts()) std::printf("toast: %s\n", shown.c_str());
    // With a toast alone the work ends here, since there is nothing to press.
    if (!dialog) return 0;
    const auto* current = overlay.CurrentDialog();
    if (!current) {
        std::fprintf(stderr, "molaris-tool popup: no dialog was shown\n");
        return 1;
    }
    std::string labels;
    for (const auto& b : current->buttons) labels += (labels.empty() ? "" : ", ") + b;
    std::printf("dialog: %s: %s [%s]\n", current->title.c_str(), current->message.c_str(), labels.c_str());
    std::string label = press.empty() ? current->buttons.front() : press;
    // Press finds the button by its label, so --press must match the text given to --button. A
    // label the dialog does not have ends the command with status 1.
    if (!overlay.Press(label)) {
        std::fprintf(stderr, "molaris-tool popup: the dialog has no button '%s'\n", label.c_str());
        return 1;
    }
    // The press comes back through the plug-in's thread.
    for (int i = 0; i < 100 && pressed < 0 && !buttons.empty(); ++i) {
        // At most 100 rounds of 10 ms, so about one second. Without --button there is no callback
        // that could change the index, and the loop is not entered.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("pressed: %s\n", label.c_str());
    return 0;
}

// Prints the current status and, for a positive --watch, each change reported during that time.
// Zero, a negative number or text that is not a number means no watching.
int Network(const std::vector<std::string>& args) {
    double watch = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            NetworkUsage();
            return 0;
        } else if (args[i] == "--watch" && i + 1 < args.size()) {
            watch = std::atof(args[++i].c_str());
        } else {
            std::fprintf(stderr, "molaris-tool network: unknown or incomplete option '%s'\n",
                         args[i].c_str());
            NetworkUsage();
            return 2;
        }
    }
    engine::HeadlessRunner runner;
    vxkit::ScopedDesktopPlugin plugin(PluginFolder());
    // The handler is given a factory rather than a finished object: it passes in the setter
    // through which the Android reachability class reports, and that setter is moved into the new
    // object.
    Modules::Networking::ReachabilityHandler handler([](Modules::Networking::Reachability::Setter setter) {
        return std::make_unique<Modules::Networking::ReachabilityAndroid>(std::move(setter));
    });
    std::printf("network: %s\n", StatusName(handler.GetNetworkStatus()));
    // Flushed by hand because standard output is usually buffered when piped, and the line would
    // otherwise stay hidden for the whole watch.
    std::fflush(stdout);
    if (watch > 0) {
        handler.Subscribe([](NetworkStatus status) {
            std::printf("network changed: %s\n", StatusName(status));
            std::fflush(stdout);
        });
        // This thread only sleeps, so a change is printed from whichever thread calls the
        // subscriber. A watch of 2.5 sleeps 2500 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(watch * 1000)));
    }
    return 0;
}

}  // namespace Molaris::ToolCommands
