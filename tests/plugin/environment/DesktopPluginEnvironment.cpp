// Linked into the test programs that play levels: the desktop stand-in plug-in is installed for the whole
// program, with its files in a temporary folder of its own that is removed at the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/plugin/environment/DesktopPluginEnvironment.h"

#include "plugin/desktop/DesktopPlugin.h"

namespace {

std::shared_ptr<engine::android::DesktopRuntime> installedRuntime;
std::filesystem::path installedFolder;

class DesktopPluginEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "molaris-test-plugin-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        plugin = std::make_unique<vxkit::ScopedDesktopPlugin>(folder);
        installedRuntime = plugin->Runtime();
        installedFolder = folder;
    }
    void TearDown() override {
        installedRuntime.reset();
        plugin.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<vxkit::ScopedDesktopPlugin> plugin;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new DesktopPluginEnvironment);

}  // namespace

namespace vxkit::testing {

std::shared_ptr<engine::android::DesktopRuntime> EnvironmentPlugin() {
    return installedRuntime;
}

std::filesystem::path EnvironmentPluginFolder() {
    return installedFolder;
}

}  // namespace vxkit::testing
