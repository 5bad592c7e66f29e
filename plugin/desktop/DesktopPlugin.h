#pragma once
// The desktop stand-in of the Android plug-in: a desktop interop runtime with every stand-in class of the
// plug-in registered under its Android name. Its state lives in its own folder (under the preferences
// folder in the shipped game, a temporary folder in tests), one subfolder per class.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

struct DesktopPluginSettings {
    DesktopPluginSettings(std::filesystem::path folder = {},
                          std::filesystem::path achievementCatalogue = {},  // NOLINT
                          std::string notificationBus = "")
        : folder(std::move(folder)),
          achievementCatalogue(std::move(achievementCatalogue)),
          notificationBus(std::move(notificationBus)) {}

    // Where the stand-ins keep their files.
    std::filesystem::path folder;
    // The Play Games achievement catalogue (a JSON file of the streamed assets); empty: no achievements.
    std::filesystem::path achievementCatalogue;
    // The bus of the desktop's notification service; empty: the session bus.
    std::string notificationBus;
};

/// Registers the plug-in's classes and callback interface in `runtime`, replacing those registered before
/// (a fresh plug-in state in `settings.folder` for handles already made too).
void RegisterDesktopPlugin(engine::android::DesktopRuntime& runtime, const DesktopPluginSettings& settings);

/// A runtime with the plug-in's classes and callback interface registered.
std::shared_ptr<engine::android::DesktopRuntime> MakeDesktopPlugin(const DesktopPluginSettings& settings);

/// Makes the plug-in and installs it as the process's interop back end; returns it for test control.
std::shared_ptr<engine::android::DesktopRuntime> InstallDesktopPlugin(const DesktopPluginSettings& settings);

/// Installs a desktop plug-in in `folder` for its lifetime, then restores the back end installed before
/// (the autoplay bot, benchmarks and test programs, each with its own folder).
class ScopedDesktopPlugin {
public:
    explicit ScopedDesktopPlugin(const std::filesystem::path& folder);
    ~ScopedDesktopPlugin();
    ScopedDesktopPlugin(const ScopedDesktopPlugin&) = delete;
    ScopedDesktopPlugin& operator=(const ScopedDesktopPlugin&) = delete;

    const std::shared_ptr<engine::android::DesktopRuntime>& Runtime() const { return runtime; }

private:
    std::shared_ptr<engine::android::DesktopRuntime> runtime;
    std::shared_ptr<engine::android::InteropBackend> previous;
};

}  // namespace vxkit
