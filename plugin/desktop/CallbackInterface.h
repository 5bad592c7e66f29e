#pragma once
// The plug-in's callback interface, "com.vxkit.VxActivity.IVxKitCallback": seventeen OnCallback overloads,
// one per shape of result, in the plug-in's order (the Java declaration is plugin/java/.../IVxKitCallback).

#include <string_view>
#include <vector>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr std::string_view CallbackInterfaceName = "com.vxkit.VxActivity.IVxKitCallback";

// The parameter types of each overload; shape n of the bridge's table is entry n - 1.
const std::vector<std::vector<engine::android::JavaType>>& CallbackShapes();

// The interface as the desktop runtime checks callbacks against it.
engine::android::DesktopInterface CallbackInterface();

}  // namespace vxkit
