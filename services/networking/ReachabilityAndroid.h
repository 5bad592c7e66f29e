#pragma once
// The plug-in's network status: pushed through a callback proxy on every change (on the plug-in's thread),
// and asked once by the handler at start.

#include <string_view>

#include "services/networking/Reachability.h"

namespace Modules::Networking {

class ReachabilityAndroid : public Reachability {
public:
    static constexpr std::string_view ClassName = "VxNetworkReachability";
    static constexpr std::string_view MethodInit = "VxNetworkReachabilityInit";
    static constexpr std::string_view MethodGetNetworkStatus = "VxNetworkReachabilityNetworkStatus";

    /// Registers the class name and hands the plug-in a proxy bound to this source's setter.
    explicit ReachabilityAndroid(Setter setter);

    NetworkStatus GetNetworkStatus() override;
};

}  // namespace Modules::Networking
