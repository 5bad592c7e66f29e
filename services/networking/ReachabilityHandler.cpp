#include "services/networking/ReachabilityHandler.h"

#include <vector>

#include "services/networking/ReachabilityAndroid.h"

namespace Modules::Networking {

ReachabilityHandler& ReachabilityHandler::Instance() {
    static ReachabilityHandler instance(
        [](Reachability::Setter setter) { return std::make_unique<ReachabilityAndroid>(std::move(setter)); });
    return instance;
}

ReachabilityHandler::ReachabilityHandler(
    const std::function<std::unique_ptr<Reachability>(Reachability::Setter)>& makeSource) {
    source = makeSource([this](NetworkStatus status) { SetNetworkStatus(status); });
    networkStatus = source->GetNetworkStatus();
}

std::uint64_t ReachabilityHandler::Subscribe(Listener listener) {
    std::lock_guard lock(listenersMutex);
    std::uint64_t id = nextId++;
    listeners.emplace(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
}

void ReachabilityHandler::Unsubscribe(std::uint64_t id) {
    std::lock_guard lock(listenersMutex);
    listeners.erase(id);
}

void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    std::lock_guard change(changeMutex);
    if (networkStatus.exchange(status) == status) return;
    std::vector<std::shared_ptr<const Listener>> snapshot;
    {
        std::lock_guard lock(listenersMutex);
        for (const auto& [id, listener] : listeners) snapshot.push_back(listener);
    }
    for (const auto& listener : snapshot) (*listener)(status);
}

}  // namespace Modules::Networking
