/*
 * Stores the current status and raises an event when a report differs from it; the source's setter
 * leads every report into one compare-and-raise step.
 */
#include "services/networking/ReachabilityHandler.h"

#include "services/networking/ReachabilityAndroid.h"

namespace Modules::Networking {

ReachabilityHandler& ReachabilityHandler::Instance() {
    static ReachabilityHandler instance(
        [](Reachability::Setter setter) { return std::make_unique<ReachabilityAndroid>(std::move(setter)); });
    return instance;
}

ReachabilityHandler::ReachabilityHandler(
    const std::function<std::unique_ptr<Reachability>(Reachability::Setter)>& makeSource) {
    // The source may report as soon as it is built, which works because the status, event and
    // mutex are already constructed.
    source = makeSource([this](NetworkStatus status) { SetNetworkStatus(status); });
    networkStatus = source->GetNetworkStatus();
}

std::uint64_t ReachabilityHandler::Subscribe(Listener listener) {
    return statusChanged.Subscribe(std::move(listener));
}

void ReachabilityHandler::Unsubscribe(std::uint64_t id) {
    statusChanged.Unsubscribe(id);
}

void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    std::lock_guard change(changeMutex);
    // The exchange stores the new value and returns the old one, so a repeat stops here and
    // listeners already see the new status when called.
    if (networkStatus.exchange(status) == status) return;
    statusChanged.Raise(status);
}

}  // namespace Modules::Networking
