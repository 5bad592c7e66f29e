#pragma once
// The machine's network connectivity as the kernel's routing tables give it: reachable when a default route
// leaves through an interface that is up and running; wireless-LAN and wired devices count as the local
// area network, mobile-broadband devices (kernel device type "wwan") as the carrier's data network.
//
// The sockets are opened by the constructor, so they belong to the network namespace of the constructing
// thread (tests make their own namespace). A watcher thread reads the kernel's link and route announcements
// and reports every change of the computed value to the listener, on the watcher thread; the destructor
// stops and joins it, after which nothing more is reported.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vxkit {

// The engine's internet-reachability values.
enum class InternetReachability : std::int32_t {
    NotReachable = 0,
    CarrierDataNetwork = 1,
    LocalAreaNetwork = 2
};

class NetlinkConnectivity {
public:
    using Listener = std::function<void(InternetReachability)>;

    /// Throws engine::IOException when the routing socket cannot be opened.
    explicit NetlinkConnectivity(Listener listener = {});
    ~NetlinkConnectivity();
    NetlinkConnectivity(const NetlinkConnectivity&) = delete;
    NetlinkConnectivity& operator=(const NetlinkConnectivity&) = delete;

    /// The value computed after the last announcement (or at construction).
    InternetReachability Current() const { return current.load(); }

    /// Reads the tables afresh (a full dump of links and routes).
    InternetReachability Query() const;

private:
    void Watch();

    Listener listener;
    int eventSocket = -1;    // subscribed to link and route announcements
    int requestSocket = -1;  // dumps, one at a time under requestMutex (Query may run beside the watcher)
    mutable std::mutex requestMutex;
    int stopEvent = -1;
    std::atomic<InternetReachability> current{InternetReachability::NotReachable};
    std::thread watcher;  // last: started once everything above exists
};

}  // namespace vxkit
