#pragma once
// The desktop poller: reads the engine's internet-reachability value every `frequency` seconds on a thread
// of its own and hands every change to its editor source.
//
// `StopChecking` ends the loop and waits for the thread, so no change is reported after it returns and no
// thread outlives the handler. A second `Initialize` stops the first loop the same way before starting anew.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Modules::Networking {

class ReachabilityEditor;

class ReachabilityEditorHandler {
public:
    ReachabilityEditorHandler() = default;
    ~ReachabilityEditorHandler() { StopChecking(); }
    ReachabilityEditorHandler(const ReachabilityEditorHandler&) = delete;
    ReachabilityEditorHandler& operator=(const ReachabilityEditorHandler&) = delete;

    void Initialize(ReachabilityEditor& reachabilityEditor,
                    std::chrono::milliseconds frequency = std::chrono::seconds(1));
    void StopChecking();

private:
    void Poll(std::chrono::milliseconds frequency);

    std::mutex mutex;  // guards cancelled; the thread's start and join happen on the owner's thread
    std::condition_variable wake;
    bool cancelled = false;
    ReachabilityEditor* reachability = nullptr;
    std::int32_t applicationNetworkReachability = 0;  // the poll thread's own once started
    std::thread poller;
};

}  // namespace Modules::Networking
