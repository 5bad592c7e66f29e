#pragma once
// How the device reaches the network; the values are the plug-in's.

#include <cstdint>

namespace Modules::Networking {

enum class NetworkStatus : std::int32_t { NotReachable = 0, ReachableViaWwan = 1, ReachableViaWiFi = 2 };

}  // namespace Modules::Networking
