/*
 * Runs a polling thread that compares each reading with the last one and passes on differences,
 * until a flag guarded by the mutex ends it.
 */
#include "services/networking/ReachabilityEditorHandler.h"

#include "services/networking/ReachabilityEditor.h"

namespace Modules::Networking {

void ReachabilityEditorHandler::Initialize(ReachabilityEditor& reachabilityEditor,
                                           std::chrono::milliseconds frequency) {
    // Joins an earlier thread first; assigning over a joinable std::thread would terminate the
    // program.
    StopChecking();
    reachability = &reachabilityEditor;
    // Taken before the thread starts, so the starting value itself is not reported as a change.
    applicationNetworkReachability = reachabilityEditor.InternetReachability();
    {
        std::lock_guard lock(mutex);
        cancelled = false;
    }
    poller = std::thread([this, frequency] { Poll(frequency); });
}

void ReachabilityEditorHandler::StopChecking() {
    {
        std::lock_guard lock(mutex);
        cancelled = true;
    }
    wake.notify_all();
    // Must not be reached from a status report, which runs on the poll thread: that thread would
    // be joining itself.
    if (poller.joinable()) poller.join();
}

void ReachabilityEditorHandler::Poll(std::chrono::milliseconds frequency) {
    std::unique_lock lock(mutex);
    while (!cancelled) {
        // Reading and reporting happen unlocked, so a slow reader or setter does not hold up
        // setting the flag.
        lock.unlock();
        std::int32_t now = reachability->InternetReachability();
        if (now != applicationNetworkReachability) {
            applicationNetworkReachability = now;
            reachability->InternetReachabilityChanged(now);
        }
        lock.lock();
        // The predicate ends the wait early on cancellation, while a spurious wake-up goes back to
        // waiting.
        wake.wait_for(lock, frequency, [this] { return cancelled; });
    }
}

}  // namespace Modules::Networking
