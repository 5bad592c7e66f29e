#pragma once
// The test class com.vxkit.VxProbe.VxProbe as a desktop stand-in, mirroring the Java one beside it: echoes,
// failures, and for each callback shape n a method "VxProbeShape<n>"(callback, arguments of the shape) that
// calls the callback back later from the plug-in's thread with the same arguments.

#include <filesystem>
#include <memory>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit::testing {

inline constexpr const char* ProbeClassName = "com.vxkit.VxProbe.VxProbe";

/// The desktop plug-in (in `folder`) with the probe class registered as well.
std::shared_ptr<engine::android::DesktopRuntime> MakeProbeRuntime(const std::filesystem::path& folder);

}  // namespace vxkit::testing
