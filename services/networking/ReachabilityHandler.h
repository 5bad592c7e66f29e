#pragma once
// The network status for the rest of the system, and an event on every change. The shared instance is made
// on first use of Instance(): it builds the plug-in source and asks it once for the starting value, which
// raises no event.
//
// The status is one atomic value: written on the plug-in's thread, read whole from any thread. Subscribers
// may come and go from any thread (a VxAnyThreadEvent: one removed before a change is not called for it,
// and removal waits for a call running on the reporting thread); a change calls them on the thread that
// reported it, and a value equal to the current one raises nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "services/bridge/VxAnyThreadEvent.h"
#include "services/networking/Reachability.h"

namespace Modules::Networking {

class ReachabilityHandler {
public:
    using Listener = std::function<void(NetworkStatus)>;

    static ReachabilityHandler& Instance();

    /// A handler over a source built by `makeSource` from the handler's setter (tests, the desktop poller).
    explicit ReachabilityHandler(
        const std::function<std::unique_ptr<Reachability>(Reachability::Setter)>& makeSource);
    ReachabilityHandler(const ReachabilityHandler&) = delete;
    ReachabilityHandler& operator=(const ReachabilityHandler&) = delete;

    NetworkStatus GetNetworkStatus() const { return networkStatus.load(); }

    /// NetworkReachabilityStatusChanged: returns the subscription's id for Unsubscribe.
    std::uint64_t Subscribe(Listener listener);
    void Unsubscribe(std::uint64_t id);

private:
    void SetNetworkStatus(NetworkStatus status);

    std::atomic<NetworkStatus> networkStatus{NetworkStatus::NotReachable};
    VxAnyThreadEvent<NetworkStatus> statusChanged;
    std::mutex changeMutex;                // orders the compare-and-raise of concurrent reports
    std::unique_ptr<Reachability> source;  // last: stops reporting before the rest goes
};

}  // namespace Modules::Networking
