#pragma once
// Stand-in of com.vxkit.VxNetworkReachability.VxNetworkReachability: the machine's real connectivity from
// the routing tables (NetlinkConnectivity). "VxNetworkReachabilityInit" keeps the proxy (a later call
// replaces it) and calls it with the new status on every change, from the runtime's worker thread, as the
// device does. Where no routing socket can be opened the status stays "not reachable" and nothing is
// announced.

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* NetworkReachabilityClassName =
    "com.vxkit.VxNetworkReachability.VxNetworkReachability";
// Desktop only, for tests and the tool: (int status) holds the status the game sees whatever the machine
// says; -1 follows the machine again.
inline constexpr const char* NetworkReachabilityForceMethod = "VxNetworkReachabilityDesktopForce";

void RegisterNetworkReachabilityStandIn(engine::android::DesktopRuntime& runtime);

}  // namespace vxkit
