#include "app/ServicesCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/DateTime.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/NotificationStandIn.h"
#include "services/buildsettings/AndroidFiles.h"
#include "services/buildsettings/GradleBuldSettings.h"
#include "services/networking/ReachabilityAndroid.h"
#include "services/networking/ReachabilityHandler.h"
#include "services/notifications/VxNotificationManager.h"

namespace Molaris::Tool {
namespace {

namespace fs = std::filesystem;
using Modules::Networking::NetworkStatus;

// The stand-in plug-in's folder shared with the game.
fs::path PluginFolder() {
    return fs::path(engine::Application::PersistentDataPath()) / "VxKit";
}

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

void AndroidFilesUsage() {
    std::puts(
        "usage: molaris-tool android-files [options]\n"
        "  --out DIR        folder to write AndroidManifest.xml and mainTemplate.gradle into (default "
        "android)\n"
        "  --templates DIR  folder of the templates (default the assets' Plugins/Android; never edited)\n"
        "  --app-id ID      value for the manifest fragments' {0} (digits are written as \\u escapes)\n"
        "Fills the templates from the GradleBuldSettings asset.");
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

void NetworkUsage() {
    std::puts(
        "usage: molaris-tool network [--watch SECONDS]\n"
        "Prints the machine's network status; with --watch, also every change during that time.");
}

}  // namespace

int AndroidFiles(const std::vector<std::string>& args) {
    fs::path out = "android";
    fs::path templates = fs::path(engine::Application::DataPath()) / "Plugins" / "Android";
    std::string appId;
    for (std::size_t i = 0; i < args.size(); ++i) {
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
    AndroidBuildSettings settings = GradleBuldSettings::AndroidSettings();
    if (!appId.empty()) settings.SetKeysToManifest({appId});
    try {
        auto written = WriteAndroidFiles(templates, out, {settings});
        std::printf("wrote %s\nwrote %s\n", written.manifest.string().c_str(),
                    written.gradle.string().c_str());
    } catch (const engine::Exception& e) {
        std::fprintf(stderr, "molaris-tool android-files: %s\n", e.what());
        return 1;
    }
    return 0;
}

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
            repeat = std::atoi(args[++i].c_str());
        } else if (a == "--cancel" && hasValue) {
            cancel = args[++i];
        } else {
            std::fprintf(stderr, "molaris-tool notify: unknown or incomplete option '%s'\n", a.c_str());
            NotifyUsage();
            return 2;
        }
    }
    if (in < 0 || in > 3600 || repeat < 0) {
        std::fprintf(stderr, "molaris-tool notify: --in takes 0 to 3600 seconds, --repeat 0 or more days\n");
        return 2;
    }
    engine::HeadlessRunner runner;
    vxkit::ScopedDesktopPlugin plugin(PluginFolder());
    if (!cancel.empty()) {
        VxNotificationManager::CancelAllLocalNotification(cancel);
        std::printf("cancelled the notifications of '%s'\n", cancel.c_str());
        return 0;
    }
    vxkit::SetNotificationToastListener(
        [](const std::string& shown) { std::printf("toast: %s\n", shown.c_str()); });
    VxNotificationManager::Init();
    VxNotificationManager::ScheduleLocalNotification(key, id, title, text,
                                                     engine::DateTime::Now().AddSeconds(in), repeat);
    std::printf("scheduled '%s' in %.0f s\n", title.c_str(), in);
    // The stand-in's timer fires it; the tool stays until then.
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(in * 1000)) +
                                std::chrono::seconds(2));
    vxkit::SetNotificationToastListener({});
    return 0;
}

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
    Modules::Networking::ReachabilityHandler handler([](Modules::Networking::Reachability::Setter setter) {
        return std::make_unique<Modules::Networking::ReachabilityAndroid>(std::move(setter));
    });
    std::printf("network: %s\n", StatusName(handler.GetNetworkStatus()));
    std::fflush(stdout);
    if (watch > 0) {
        handler.Subscribe([](NetworkStatus status) {
            std::printf("network changed: %s\n", StatusName(status));
            std::fflush(stdout);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(watch * 1000)));
    }
    return 0;
}

}  // namespace Molaris::Tool
