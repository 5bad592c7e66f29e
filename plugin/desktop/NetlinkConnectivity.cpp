/*
 * Computes reachability from the kernel's link and route tables and watches them for changes.
 * Query dumps the links, then the routes, and rates the default routes by the interface they leave
 * through. The watcher thread sleeps until an announcement arrives, runs Query again and calls the
 * listener if the value differs from the stored one. Announcements and dumps use separate sockets,
 * so neither reader takes the other's messages.
 */
#include "plugin/desktop/NetlinkConnectivity.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace vxkit {
namespace {

// The defaults describe a link that cannot carry a route yet and counts as local area network
// unless its name shows otherwise.
struct Link {
    bool running = false;
    InternetReachability kind = InternetReachability::LocalAreaNetwork;
};

// The kernel's device type of an interface, from sysfs ("wwan" for mobile broadband).
InternetReachability KindOf(const std::string& name) {
    std::ifstream uevent("/sys/class/net/" + name + "/uevent");
    std::string line;
    while (std::getline(uevent, line)) {
        if (line == "DEVTYPE=wwan") return InternetReachability::CarrierDataNetwork;
    }
    // The name prefix decides when sysfs is unreadable or gives no such type, so "wwan0" still
    // counts as mobile data.
    if (name.rfind("wwan", 0) == 0) return InternetReachability::CarrierDataNetwork;
    return InternetReachability::LocalAreaNetwork;
}

void SendDump(int fd, std::uint16_t type, std::uint32_t sequence) {
    struct {
        nlmsghdr header;
        rtgenmsg body;
    } request{};
    // The length covers the 16-byte header and the 1-byte body, 17 in all, without the padding at
    // the end of the struct.
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    request.body.rtgen_family = AF_UNSPEC;
    if (send(fd, &request, request.header.nlmsg_len, 0) < 0) {
        throw engine::IOException(std::string("Netlink request failed: ") + std::strerror(errno));
    }
}

// Reads the answers to one dump, calling `each` for every message until NLMSG_DONE.
template <class F>
void ReadDump(int fd, std::uint32_t sequence, F&& each) {
    std::vector<char> buffer(64 * 1024);
    // The kernel may split a dump over several datagrams, so one read is not enough.
    for (;;) {
        ssize_t got = recv(fd, buffer.data(), buffer.size(), 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw engine::IOException(std::string("Netlink read failed: ") + std::strerror(errno));
        }
        // NLMSG_NEXT lowers this count as it steps along, so it has to be a variable of its own.
        auto length = static_cast<unsigned>(got);
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer.data()); NLMSG_OK(h, length);
             h = NLMSG_NEXT(h, length)) {
            // Skips answers left over from an earlier dump that was abandoned halfway by an
            // exception.
            if (h->nlmsg_seq != sequence) continue;
            if (h->nlmsg_type == NLMSG_DONE) return;
            if (h->nlmsg_type == NLMSG_ERROR) throw engine::IOException("Netlink dump refused");
            each(h);
        }
    }
}

}  // namespace

NetlinkConnectivity::NetlinkConnectivity(Listener changed) : listener(std::move(changed)) {
    eventSocket = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    requestSocket = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    stopEvent = eventfd(0, EFD_CLOEXEC);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (eventSocket < 0 || requestSocket < 0 || stopEvent < 0 ||
        bind(eventSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
        // The text is taken before the close calls, which may overwrite errno.
        std::string reason = std::strerror(errno);
        // A constructor that throws gets no destructor call, so the descriptors opened so far are
        // closed by hand.
        for (int fd : {eventSocket, requestSocket, stopEvent}) {
            if (fd >= 0) close(fd);
        }
        throw engine::IOException("Could not open the routing socket: " + reason);
    }
    // The event socket is already bound here, so a change during this first read waits in its
    // queue for the watcher and is not lost.
    current = Query();
    watcher = std::thread([this] { Watch(); });
}

NetlinkConnectivity::~NetlinkConnectivity() {
    std::uint64_t one = 1;
    // Makes the eventfd readable, which wakes the poll in Watch. The descriptors are closed after
    // the join, so the watcher never polls a closed or reused one.
    [[maybe_unused]] auto written = write(stopEvent, &one, sizeof one);
    watcher.join();
    close(eventSocket);
    close(requestSocket);
    close(stopEvent);
}

InternetReachability NetlinkConnectivity::Query() const {
    // Shared by all instances, so successive dumps carry different numbers and ReadDump can tell
    // their answers apart.
    static std::atomic<std::uint32_t> sequence = 1;
    // Two dumps at once on one socket would take each other's answers.
    std::lock_guard lock(requestMutex);
    std::map<int, Link> links;
    std::uint32_t linkSequence = sequence++;
    SendDump(requestSocket, RTM_GETLINK, linkSequence);
    ReadDump(requestSocket, linkSequence, [&](nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWLINK) return;
        auto* info = static_cast<ifinfomsg*>(NLMSG_DATA(h));
        Link link;
        // An interface counts when it is switched on and operational; loopback is left out because
        // it leads nowhere outside the machine.
        link.running = (info->ifi_flags & IFF_UP) && (info->ifi_flags & IFF_RUNNING) &&
                       !(info->ifi_flags & IFF_LOOPBACK);
        int length = static_cast<int>(IFLA_PAYLOAD(h));
        for (auto* a = IFLA_RTA(info); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            if (a->rta_type == IFLA_IFNAME) link.kind = KindOf(static_cast<const char*>(RTA_DATA(a)));
        }
        links[info->ifi_index] = link;
    });

    auto best = InternetReachability::NotReachable;
    std::uint32_t routeSequence = sequence++;
    SendDump(requestSocket, RTM_GETROUTE, routeSequence);
    ReadDump(requestSocket, routeSequence, [&](nlmsghdr* h) {
        if (h->nlmsg_type != RTM_NEWROUTE) return;
        auto* route = static_cast<rtmsg*>(NLMSG_DATA(h));
        if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST) return;
        // The header field has just 8 bits; a RTA_TABLE attribute holds the full table number and
        // overrides it.
        std::uint32_t table = route->rtm_table;
        int outInterface = 0;
        int length = static_cast<int>(RTM_PAYLOAD(h));
        for (auto* a = RTM_RTA(route); RTA_OK(a, length); a = RTA_NEXT(a, length)) {
            if (a->rta_type == RTA_TABLE) std::memcpy(&table, RTA_DATA(a), sizeof table);
            if (a->rta_type == RTA_OIF) std::memcpy(&outInterface, RTA_DATA(a), sizeof outInterface);
        }
        if (table != RT_TABLE_MAIN) return;
        auto link = links.find(outInterface);
        // The interface may have appeared after the link dump, or the route may name none; such
        // routes do not count.
        if (link == links.end() || !link->second.running) return;
        // Relies on the enum's order: with default routes over both mobile data (1) and a local
        // network (2), the result is 2.
        best = std::max(best, link->second.kind);
    });
    return best;
}

void NetlinkConnectivity::Watch() {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{eventSocket, POLLIN, 0}, pollfd{stopEvent, POLLIN, 0}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the announcements, so stopping does not wait for another Query.
        if (fds[1].revents) return;
        // The announcement itself only says that something changed; the tables are read afresh. An
        // overrun (ENOBUFS) means announcements were lost, which a fresh read covers as well.
        while (recv(eventSocket, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0 || errno == ENOBUFS) {
        }
        InternetReachability now;
        try {
            now = Query();
        } catch (const engine::IOException&) {
            // The last known value stays in place until the next announcement brings another
            // attempt.
            continue;
        }
        // The exchange stores the new value and returns the old one in one step. Going from 2 to 0
        // reports 0; a further announcement that still gives 0 reports nothing. The listener runs
        // on this thread, so it must not destroy this object, which would join itself.
        if (now != current.exchange(now) && listener) listener(now);
    }
}

}  // namespace vxkit
