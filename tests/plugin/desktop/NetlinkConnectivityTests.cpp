// The machine's connectivity read from the routing tables, in a network namespace of the test's own: a veth
// pair brought up, a default route added and removed. Needs root (CAP_SYS_ADMIN) and the ip tool; skipped
// otherwise.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plugin/desktop/NetlinkConnectivity.h"

extern char** environ;

namespace {

using vxkit::InternetReachability;
using vxkit::NetlinkConnectivity;
using namespace std::chrono_literals;

// Runs the ip tool with its output dropped. posix_spawn rather than system(): no shell, and no fork of a
// threaded process (which the thread sanitizer's runtime can deadlock in).
bool RunQuiet(const std::string& command) {
    std::vector<std::string> words;
    std::istringstream in(command);
    for (std::string word; in >> word;) words.push_back(word);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(NetlinkConnectivityTest, ADefaultRouteOnAnInterfaceThatIsUpMakesTheNetworkReachableAndItsRemovalNot) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a network namespace";
    if (!RunQuiet("ip -V")) GTEST_SKIP() << "needs the ip tool (iproute2)";

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<InternetReachability> seen;
    auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return seen.size() >= count; });
    };

    std::optional<std::string> failure;
    std::vector<InternetReachability> queried;
    // Everything in the namespace happens on one thread: unsharing moves only the calling thread, and the
    // sockets and the ip commands it starts belong to its namespace.
    std::thread inNamespace([&] {
        if (unshare(CLONE_NEWNET) != 0) {
            failure = "unshare(CLONE_NEWNET) refused";
            return;
        }
        NetlinkConnectivity connectivity([&](InternetReachability now) {
            std::lock_guard lock(mutex);
            seen.push_back(now);
            changed.notify_all();
        });
        queried.push_back(connectivity.Current());
        if (!RunQuiet("ip link add mv0 type veth peer name mv1") || !RunQuiet("ip link set mv1 up") ||
            !RunQuiet("ip link set mv0 up") || !RunQuiet("ip addr add 10.77.0.1/24 dev mv0")) {
            failure = "could not set up the veth pair";
            return;
        }
        // Links up and an address, but no default route: still not reachable.
        queried.push_back(connectivity.Query());
        if (!RunQuiet("ip route add default via 10.77.0.2 dev mv0")) {
            failure = "could not add the default route";
            return;
        }
        if (!waitFor(1)) return;
        queried.push_back(connectivity.Current());
        RunQuiet("ip route del default");
        if (!waitFor(2)) return;
        queried.push_back(connectivity.Current());
    });
    inNamespace.join();
    if (failure == "unshare(CLONE_NEWNET) refused") GTEST_SKIP() << *failure;
    ASSERT_FALSE(failure) << *failure;

    EXPECT_EQ(seen, (std::vector<InternetReachability>{InternetReachability::LocalAreaNetwork,
                                                       InternetReachability::NotReachable}));
    EXPECT_EQ(queried, (std::vector<InternetReachability>{
                           InternetReachability::NotReachable, InternetReachability::NotReachable,
                           InternetReachability::LocalAreaNetwork, InternetReachability::NotReachable}));
}

}  // namespace
