#pragma once
// A source of the network status: it answers the current value and reports every change to the setter it
// was built with. Each source keeps its own setter, so building a second source never redirects the first
// one's reports; the last one built is also remembered as the process's current setter.

#include <functional>

#include "services/networking/NetworkStatus.h"

namespace Modules::Networking {

class Reachability {
public:
    using Setter = std::function<void(NetworkStatus)>;

    explicit Reachability(Setter setter);
    virtual ~Reachability() = default;
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    virtual NetworkStatus GetNetworkStatus() = 0;

    /// The setter of the last source built (empty before any).
    static Setter NetworkStatusSetter();

protected:
    void Report(NetworkStatus status) const {
        if (networkStatusSetter) networkStatusSetter(status);
    }

    const Setter networkStatusSetter;
};

}  // namespace Modules::Networking
