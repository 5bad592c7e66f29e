#pragma once
// Stand-in of com.vxkit.VxAppsflyerManager.VxAppsflyerManager: install attribution on the desktop. Every call
// is appended as one JSON line to "events.jsonl" in its folder (the developer key only masked, never in
// clear); the install id is made on first start and kept in "install_id", written atomically, so it stays
// the same from run to run. A file that cannot be written fails the call with a java.io.IOException, as the
// device's SDK would.

#include <filesystem>
#include <string>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* AppsflyerClassName = "com.vxkit.VxAppsflyerManager.VxAppsflyerManager";

void RegisterAppsflyerStandIn(engine::android::DesktopRuntime& runtime, std::filesystem::path folder);

/// "****" followed by the key's last four characters ("" for an empty key, "****" for a short one).
std::string MaskDeveloperKey(const std::string& key);

}  // namespace vxkit
