#pragma once
// The desktop source: the engine's internet-reachability value (0 not reachable, 1 carrier data network,
// 2 local area network), read by a poller once a second and mapped to a NetworkStatus. The value comes from
// a reader the caller gives (on the desktop build, the machine's routing tables).

#include <cstdint>
#include <functional>
#include <map>

#include "services/networking/Reachability.h"
#include "services/networking/ReachabilityEditorHandler.h"

namespace Modules::Networking {

class ReachabilityEditor : public Reachability {
public:
    using InternetReachabilityReader = std::function<std::int32_t()>;

    /// Over the engine's own value (engine::Application::InternetReachability).
    explicit ReachabilityEditor(Setter setter);
    /// Starts polling at once; `frequency` is one second outside tests.
    ReachabilityEditor(Setter setter, InternetReachabilityReader reader,
                       std::chrono::milliseconds frequency = std::chrono::seconds(1));
    ~ReachabilityEditor() override;

    NetworkStatus GetNetworkStatus() override;
    /// Reports the mapped status of a new engine value.
    void InternetReachabilityChanged(std::int32_t internetReachability);
    /// The engine's value now.
    std::int32_t InternetReachability() const { return reader(); }

    void StopChecking() { handler.StopChecking(); }

    static NetworkStatus Map(std::int32_t internetReachability);

private:
    InternetReachabilityReader reader;
    ReachabilityEditorHandler handler;  // last: its thread stops before the rest goes
};

}  // namespace Modules::Networking
