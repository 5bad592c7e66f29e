#pragma once
// The desktop stand-in plug-in installed for a whole test program (DesktopPluginEnvironment.cpp).

#include <filesystem>
#include <memory>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit::testing {

/// The program's stand-in runtime; service types keep their class handles on it for the whole run.
std::shared_ptr<engine::android::DesktopRuntime> EnvironmentPlugin();
/// The folder its stand-ins keep their files in.
std::filesystem::path EnvironmentPluginFolder();

}  // namespace vxkit::testing
