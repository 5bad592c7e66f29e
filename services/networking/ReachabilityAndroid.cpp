/*
 * Connects the plug-in to a setter: construction registers the class name, wraps the setter in a
 * callback proxy and passes that to the plug-in's init method, while a status read is a separate
 * static call.
 */
#include "services/networking/ReachabilityAndroid.h"

#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/bridge/VxAndroidJavaSingletone.h"

namespace Modules::Networking {
namespace {

using Plugin = VxAndroidJavaSingletone<ReachabilityAndroid>;

}  // namespace

ReachabilityAndroid::ReachabilityAndroid(Setter setter) : Reachability(std::move(setter)) {
    Plugin::RegisterClassName(std::string(ClassName));
    // The proxy holds a copy of this source's setter, never the process-wide one.
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [report = networkStatusSetter](std::int32_t value) {
            // The cast relies on the enum's numbers matching the plug-in's, so renumbering
            // NetworkStatus would change the meaning of both reports and reads.
            if (report) report(static_cast<NetworkStatus>(value));
        },
        -1);
    Plugin::CallStatic(MethodInit, {engine::android::JavaValue(proxy)});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() {
    return static_cast<NetworkStatus>(Plugin::CallStatic<std::int32_t>(MethodGetNetworkStatus, {}));
}

}  // namespace Modules::Networking
