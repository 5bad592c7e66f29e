/*
 * Turns the engine's reachability number into a NetworkStatus, both for direct reads and for
 * changes the poller hands over, which go on to the setter.
 */
#include "services/networking/ReachabilityEditor.h"

#include "engine/core/Application.h"

namespace Modules::Networking {

ReachabilityEditor::ReachabilityEditor(Setter setter, InternetReachabilityReader read,
                                       std::chrono::milliseconds frequency)
    : Reachability(std::move(setter)), reader(std::move(read)) {
    // Runs once the setter and reader are in place, because it reads a first value at once and
    // then starts a thread that uses both.
    handler.Initialize(*this, frequency);
}

ReachabilityEditor::ReachabilityEditor(Setter setter)
    : ReachabilityEditor(std::move(setter), [] {
          return static_cast<std::int32_t>(engine::Application::InternetReachability());
      }) {}

ReachabilityEditor::~ReachabilityEditor() {
    handler.StopChecking();
}

NetworkStatus ReachabilityEditor::Map(std::int32_t internetReachability) {
    static const std::map<std::int32_t, NetworkStatus> NetworkStatusByType{
        {0, NetworkStatus::NotReachable},
        {1, NetworkStatus::ReachableViaWwan},
        {2, NetworkStatus::ReachableViaWiFi},
    };
    auto found = NetworkStatusByType.find(internetReachability);
    // A number outside the table, such as 7, counts as not reachable.
    return found == NetworkStatusByType.end() ? NetworkStatus::NotReachable : found->second;
}

NetworkStatus ReachabilityEditor::GetNetworkStatus() {
    // Reads afresh on the caller's thread, possibly while the poll thread is reading, so the
    // reader must allow concurrent calls.
    return Map(reader());
}

void ReachabilityEditor::InternetReachabilityChanged(std::int32_t internetReachability) {
    Report(Map(internetReachability));
}

}  // namespace Modules::Networking
