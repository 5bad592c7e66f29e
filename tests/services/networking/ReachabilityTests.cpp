// The network status: changes raised once per new value, the starting value silent, the desktop poller
// reporting within its period and never after it stopped, and the plug-in source over the desktop stand-in.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/platform/android/AndroidInterop.h"
#include "plugin/desktop/NetlinkConnectivity.h"
#include "services/networking/ReachabilityAndroid.h"
#include "services/networking/ReachabilityEditor.h"
#include "services/networking/ReachabilityHandler.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace {

using namespace Modules::Networking;
using namespace std::chrono_literals;

// A source whose status the test sets and whose changes it reports by hand.
class ManualSource : public Reachability {
public:
    // The starting status is stored but not reported, so a listener hears nothing until the first
    // Change.
    ManualSource(Setter setter, NetworkStatus start) : Reachability(std::move(setter)), status(start) {}
    NetworkStatus GetNetworkStatus() override { return status; }
    // The status is stored before it is reported, so anyone who asks the source during the raise
    // already gets the new value.
    void Change(NetworkStatus now) {
        status = now;
        Report(now);
    }
    NetworkStatus status;
};

// Collects statuses under a lock, since a poller may report from its own thread while the test
// reads. The mutex makes it non-copyable, which is why the tests wrap it in a lambda that captures
// it by reference.
struct Recorder {
    void operator()(NetworkStatus status) {
        std::lock_guard lock(mutex);
        seen.push_back(status);
    }
    // Returns a copy taken under the lock, so the caller can compare it while more reports come
    // in.
    std::vector<NetworkStatus> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }
    std::mutex mutex;
    std::vector<NetworkStatus> seen;
};

TEST(ReachabilityHandlerTest, TheStartingValueIsSilentAndARepeatedValueRaisesOnce) {
    ManualSource* source = nullptr;
    ReachabilityHandler handler([&](Reachability::Setter setter) {
        auto made = std::make_unique<ManualSource>(std::move(setter), NetworkStatus::ReachableViaWiFi);
        // The raw pointer is taken before ownership passes to the handler. It may be used only as
        // long as the handler lives.
        source = made.get();
        return made;
    });
    Recorder recorder;
    handler.Subscribe([&](NetworkStatus s) { recorder(s); });
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
    EXPECT_TRUE(recorder.Seen().empty());

    // Repeats the starting value, so nothing is raised. Of the four changes only the second and
    // the fourth bring a new value, which leaves two entries.
    source->Change(NetworkStatus::ReachableViaWiFi);
    source->Change(NetworkStatus::ReachableViaWwan);
    source->Change(NetworkStatus::ReachableViaWwan);
    source->Change(NetworkStatus::NotReachable);
    EXPECT_EQ(recorder.Seen(),
              (std::vector<NetworkStatus>{NetworkStatus::ReachableViaWwan, NetworkStatus::NotReachable}));
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::NotReachable);
}

TEST(ReachabilityHandlerTest, AnUnsubscribedListenerHearsNothingEvenWhenItLeavesDuringARaise) {
    ManualSource* source = nullptr;
    ReachabilityHandler handler([&](Reachability::Setter setter) {
        auto made = std::make_unique<ManualSource>(std::move(setter), NetworkStatus::NotReachable);
        source = made.get();
        return made;
    });
    int first = 0;
    int second = 0;
    std::uint64_t secondId = 0;
    // Captures secondId by reference because the second listener does not exist yet. The id is
    // filled in below, before the first change is raised.
    auto firstId = handler.Subscribe([&](NetworkStatus) {
        ++first;
        handler.Unsubscribe(secondId);  // leaving mid-raise, before its turn: not called by this raise
    });
    secondId = handler.Subscribe([&](NetworkStatus) { ++second; });
    source->Change(NetworkStatus::ReachableViaWiFi);
    // With both listeners gone, the next change reaches nobody, and the first count stays at 1.
    handler.Unsubscribe(firstId);
    source->Change(NetworkStatus::NotReachable);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(ReachabilityHandlerTest, SubscribersMayComeAndGoOnOtherThreadsWhileChangesAreRaised) {
    ManualSource* source = nullptr;
    ReachabilityHandler handler([&](Reachability::Setter setter) {
        auto made = std::make_unique<ManualSource>(std::move(setter), NetworkStatus::NotReachable);
        source = made.get();
        return made;
    });
    std::atomic<int> calls = 0;
    std::thread churn([&] {
        // Whether such a short-lived listener is ever called depends on timing, so the count is
        // not checked. The test is about surviving the overlap and ending on the right status.
        for (int i = 0; i < 200; ++i) handler.Unsubscribe(handler.Subscribe([&](NetworkStatus) { ++calls; }));
    });
    // The last round has i = 199, which is odd, so the final value is ReachableViaWiFi.
    for (int i = 0; i < 200; ++i) {
        source->Change(i % 2 ? NetworkStatus::ReachableViaWiFi : NetworkStatus::ReachableViaWwan);
    }
    // The thread uses the handler and the counter by reference, so it has to finish before they go
    // out of scope.
    churn.join();
    EXPECT_EQ(handler.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);
}

TEST(ReachabilityEditorTest, MapsTheEngineValuesAndUnknownOnesToNotReachable) {
    EXPECT_EQ(ReachabilityEditor::Map(0), NetworkStatus::NotReachable);
    EXPECT_EQ(ReachabilityEditor::Map(1), NetworkStatus::ReachableViaWwan);
    EXPECT_EQ(ReachabilityEditor::Map(2), NetworkStatus::ReachableViaWiFi);
    // 7 lies outside the known values and counts as no connection.
    EXPECT_EQ(ReachabilityEditor::Map(7), NetworkStatus::NotReachable);
}

TEST(ReachabilityEditorTest, AChangeIsReportedWithinAPeriodOnceAndNothingAfterStopChecking) {
    // Atomic because the poller reads it while the test thread changes it.
    std::atomic<std::int32_t> engineValue = 2;
    Recorder recorder;
    ReachabilityEditor editor([&](NetworkStatus s) { recorder(s); }, [&] { return engineValue.load(); },
                              20ms);
    EXPECT_EQ(editor.GetNetworkStatus(), NetworkStatus::ReachableViaWiFi);

    engineValue = 1;
    // Waits up to two seconds for a slow machine but leaves at the first report, so the usual run
    // is short.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (recorder.Seen().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);  // several more periods while the value stays 1
    EXPECT_EQ(recorder.Seen(), std::vector<NetworkStatus>{NetworkStatus::ReachableViaWwan});

    editor.StopChecking();
    engineValue = 0;
    // Five periods of 20 ms with a changed value: a poller still running would have added a second
    // entry.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(recorder.Seen().size(), 1u);
}

TEST(ReachabilityEditorTest, EachSourceReportsToItsOwnSetterWhateverWasBuiltLater) {
    Recorder first;
    Recorder second;
    std::atomic<std::int32_t> firstValue = 0;
    ReachabilityEditor a([&](NetworkStatus s) { first(s); }, [&] { return firstValue.load(); }, 10ms);
    ReachabilityEditor b([&](NetworkStatus s) { second(s); }, [] { return 0; }, 10ms);
    // Called directly, without waiting for a poll. The value 2 maps to ReachableViaWiFi and must
    // reach the first recorder, although the other source was built later.
    a.InternetReachabilityChanged(2);
    EXPECT_EQ(first.Seen(), std::vector<NetworkStatus>{NetworkStatus::ReachableViaWiFi});
    EXPECT_TRUE(second.Seen().empty());
}

// The order of the members matters: the runtime needs the folder and the installed backend needs
// the runtime. They are destroyed in reverse, so the backend is removed before the runtime is
// released.
class ReachabilityOverStandInTest : public ::testing::Test {
protected:
    vxkit::testing::TempFolder folder;
    std::shared_ptr<engine::android::DesktopRuntime> runtime = vxkit::testing::MakeProbeRuntime(folder.path);
    engine::android::ScopedInteropBackend installed{runtime};
    engine::HeadlessRunner runner;
};

TEST_F(ReachabilityOverStandInTest, TheStartingStatusIsTheMachinesOwn) {
    // Asks the machine itself instead of assuming a connection, so the test holds online and
    // offline. The cast relies on both sides using the same numbers.
    auto expected = static_cast<NetworkStatus>(vxkit::NetlinkConnectivity().Query());
    ReachabilityHandler handler(
        [](Reachability::Setter setter) { return std::make_unique<ReachabilityAndroid>(std::move(setter)); });
    EXPECT_EQ(handler.GetNetworkStatus(), expected);
}

}  // namespace
