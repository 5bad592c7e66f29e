// The bridge over the desktop stand-in plug-in: class names formed once per service type, the callback shape
// picked from the callable, values delivered in order at once or through the frame loop, mismatches refused
// on the calling thread, and the owner of delayed deliveries made on the main thread only.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/bridge/VxAndroidJavaSingletone.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

// Service types of the tests; each has its own statics.
struct VxRegisteredEarly {};
// Must not be used by another test before the one that expects its own name: once the class name
// is formed, a later registration has no effect.
struct VxRegisteredLate {};
// Its test first expects an empty class name, which holds only while nothing in the process has
// called through this type.
struct VxUnnamed {};
// Kept for the race test alone, so that the first use really happens among its threads.
struct VxRacedFirstUse {};

namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaValue;
using Proxy = VxAndroidJavaCallback::AndroidJavaProxyCallback;

// The shape comes from the callable's parameter types, with references and const dropped: a lambda
// taking const std::string& gets the shape that stores std::string by value.
static_assert(std::is_same_v<VxCallbackShapeOf<decltype([](bool) {})>, std::function<void(bool)>>);
static_assert(
    std::is_same_v<VxCallbackShapeOf<decltype([](std::int32_t) {})>, std::function<void(std::int32_t)>>);
static_assert(std::is_same_v<VxCallbackShapeOf<decltype([](const std::string&, bool) {})>,
                             std::function<void(std::string, bool)>>);
// Plain function pointers qualify as well as lambdas; this one has the parameters of shape 17.
static_assert(IsVxCallbackShape<void (*)(std::int32_t, std::int32_t, std::int32_t, std::string)>);
static_assert(!IsVxCallbackShape<decltype([](double) {})>);
// The order of parameters counts. An integer followed by a boolean is shape 12, but a boolean
// followed by an integer is no shape at all.
static_assert(!IsVxCallbackShape<decltype([](bool, std::int32_t) {})>);

// The order of the members matters: the runtime needs the folder's path, the installed backend
// needs the runtime, and the probe class is looked up through the backend installed just before
// it.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        // Classes the naming tests reach: each answers with its own name.
        for (const char* name :
             {"com.vxkit.VxNetworkReachability.VxNetworkReachability",
              "com.vxkit.VxRegisteredLate.VxRegisteredLate", "com.vxkit.VxUnnamed.VxUnnamed",
              "com.vxkit.VxRacedFirstUse.VxRacedFirstUse"}) {
            DesktopClass cls(name);
            // The lambda copies the pointer, not the text. That is enough because the names are
            // string literals, which outlive the loop and the runtime.
            cls.Static("Name", {}, JavaKind::String, [name](const auto&) { return JavaValue(name); });
            runtime->Register(std::move(cls));
        }
    }

    // Tests that call VxProbeShape methods receive their callbacks on another thread. They flush
    // before reading the results, or the checks could run ahead of the deliveries.
    void Flush() { probe.CallStatic("VxProbeFlush"); }

    vxkit::testing::TempFolder folder;
    std::shared_ptr<engine::android::DesktopRuntime> runtime = vxkit::testing::MakeProbeRuntime(folder.path);
    engine::android::ScopedInteropBackend installed{runtime};
    engine::android::AndroidJavaClass probe{vxkit::testing::ProbeClassName};
    engine::HeadlessRunner runner;
};

// The full name is "com.vxkit.", the registered name, a dot and the name again. Each class answers
// with its own name, so the result shows which class was really reached, not just which name was
// stored.
TEST_F(BridgeTest, ANameRegisteredBeforeFirstUseFormsTheClassNameAndOneAfterChangesNothing) {
    VxAndroidJavaSingletone<VxRegisteredEarly>::RegisterClassName("VxNetworkReachability");
    EXPECT_EQ(VxAndroidJavaSingletone<VxRegisteredEarly>::CallStatic<std::string>("Name", {}),
              "com.vxkit.VxNetworkReachability.VxNetworkReachability");

    EXPECT_EQ(VxAndroidJavaSingletone<VxRegisteredLate>::CallStatic<std::string>("Name", {}),
              "com.vxkit.VxRegisteredLate.VxRegisteredLate");
    // By now the first call has fixed the name, so this registration is ignored both by ClassName
    // and by later calls.
    VxAndroidJavaSingletone<VxRegisteredLate>::RegisterClassName("VxNetworkReachability");
    EXPECT_EQ(VxAndroidJavaSingletone<VxRegisteredLate>::ClassName(), "VxRegisteredLate");
    EXPECT_EQ(VxAndroidJavaSingletone<VxRegisteredLate>::CallStatic<std::string>("Name", {}),
              "com.vxkit.VxRegisteredLate.VxRegisteredLate");
}

TEST_F(BridgeTest, ATypeWithoutANameReachesTheClassNamedAfterItTwice) {
    // Asking for the name does not form it. It stays empty until the first call, which derives it
    // from the type, as the last check shows.
    EXPECT_EQ(VxAndroidJavaSingletone<VxUnnamed>::ClassName(), "");
    EXPECT_EQ(VxAndroidJavaSingletone<VxUnnamed>::CallStatic<std::string>("Name", {}),
              "com.vxkit.VxUnnamed.VxUnnamed");
    EXPECT_EQ(VxAndroidJavaSingletone<VxUnnamed>::ClassName(), "VxUnnamed");
}

// Eight threads may all find the class not yet looked up. Each must still get the complete answer,
// so the counter has to reach 8; it is atomic because the threads raise it together.
TEST_F(BridgeTest, FirstUseFromManyThreadsAtOnceLooksTheClassUpSafely) {
    std::vector<std::thread> threads;
    std::atomic<int> right = 0;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (VxAndroidJavaSingletone<VxRacedFirstUse>::CallStatic<std::string>("Name", {}) ==
                "com.vxkit.VxRacedFirstUse.VxRacedFirstUse")
                ++right;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(right, 8);
}

// Row i of the table must hold shape i + 1, since the loop derives both the expected shape number
// and the probe method's name from the index. A new shape therefore goes at the end, and a row in
// the middle cannot be removed alone.
TEST_F(BridgeTest, EveryShapeDeliversItsValuesInOrderAtOnceOnThePluginThread) {
    std::vector<std::string> got;
    std::mutex mutex;
    // Runs on the plug-in's thread, hence the lock around the shared vector.
    auto note = [&](std::string text) {
        std::lock_guard lock(mutex);
        got.push_back(std::move(text));
    };
    using S = std::string;
    using I = std::int32_t;
    std::thread::id callbackThread;
    // One row: the callback under test, the arguments that follow the proxy in the plug-in's call,
    // and the text the callback must note.
    struct Case {
        std::shared_ptr<Proxy> proxy;
        std::vector<JavaValue> args;
        std::string expected;
    };
    // The wait of -1 means delivery at once on the calling thread, without the frame loop. Each
    // text starts with the shape number, followed by the values in order. Booleans print as 1 or
    // 0, so row 3 with "s" and true gives "3 s1".
    std::vector<Case> cases = {
        {VxAndroidJavaCallback::ProxyCallback([&] { note("1"); }, -1), {}, "1"},
        {VxAndroidJavaCallback::ProxyCallback([&](S a) { note("2 " + a); }, -1), {"m"}, "2 m"},
        {VxAndroidJavaCallback::ProxyCallback([&](S a, bool b) { note("3 " + a + std::to_string(b)); }, -1),
         {"s", true},
         "3 s1"},
        {VxAndroidJavaCallback::ProxyCallback([&](S a, I b) { note("4 " + a + std::to_string(b)); }, -1),
         {"s", -4},
         "4 s-4"},
        {VxAndroidJavaCallback::ProxyCallback([&](S a, S b) { note("5 " + a + b); }, -1), {"a", "b"}, "5 ab"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](S a, S b, bool c, bool d) { note("6 " + a + b + std::to_string(c) + std::to_string(d)); },
             -1),
         {"a", "b", true, false},
         "6 ab10"},
        {VxAndroidJavaCallback::ProxyCallback([&](bool a) { note("7 " + std::to_string(a)); }, -1),
         {true},
         "7 1"},
        {VxAndroidJavaCallback::ProxyCallback([&](I a) { note("8 " + std::to_string(a)); }, -1), {3}, "8 3"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](S a, S b, S c, I d) { note("9 " + a + b + c + std::to_string(d)); }, -1),
         {"a", "b", "c", 9},
         "9 abc9"},
        {VxAndroidJavaCallback::ProxyCallback([&](S a, S b, I c) { note("10 " + a + b + std::to_string(c)); },
                                              -1),
         {"a", "b", 10},
         "10 ab10"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](S a, S b, I c, I d) { note("11 " + a + b + std::to_string(c) + std::to_string(d)); }, -1),
         {"a", "b", 1, 2},
         "11 ab12"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](I a, bool b) { note("12 " + std::to_string(a) + std::to_string(b)); }, -1),
         {7, false},
         "12 70"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](const std::vector<S>& a) {
                 // Notes the size and then the first element, so x and y give "13 2x". The test
                 // for empty keeps a[0] from reading past the end of an empty vector.
                 note("13 " + std::to_string(a.size()) + (a.empty() ? "" : a[0]));
             },
             -1),
         {std::vector<S>{"x", "y"}},
         "13 2x"},
        {VxAndroidJavaCallback::ProxyCallback([&](I a, S b, S c) { note("14 " + std::to_string(a) + b + c); },
                                              -1),
         {1, "b", "c"},
         "14 1bc"},
        {VxAndroidJavaCallback::ProxyCallback([&](I a, S b) { note("15 " + std::to_string(a) + b); }, -1),
         {1, "b"},
         "15 1b"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](I a, I b, S c) { note("16 " + std::to_string(a) + std::to_string(b) + c); }, -1),
         {1, 2, "c"},
         "16 12c"},
        {VxAndroidJavaCallback::ProxyCallback(
             [&](I a, I b, I c, S d) {
                 // Only the last row records its thread. The value is compared with the test's own
                 // thread after the flush.
                 callbackThread = std::this_thread::get_id();
                 note("17 " + std::to_string(a) + std::to_string(b) + std::to_string(c) + d);
             },
             -1),
         {1, 2, 3, "d"},
         "17 123d"},
    };
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(VxCallbackShapeNumber(cases[i].proxy->ProxyCallback()->ProxyCallback()), int(i + 1));
        // The proxy goes first and the row's values after it. Row 3 thus calls VxProbeShape3 with
        // the proxy, "s" and true.
        std::vector<JavaValue> args{JavaValue(cases[i].proxy)};
        args.insert(args.end(), cases[i].args.begin(), cases[i].args.end());
        probe.CallStatic("VxProbeShape" + std::to_string(i + 1), args);
        expected.push_back(cases[i].expected);
    }
    Flush();
    // All 17 calls are made before the single flush, so this also checks that separate calls are
    // delivered in the order they were made.
    EXPECT_EQ(got, expected);
    EXPECT_NE(callbackThread, std::this_thread::get_id());
}

// Types must match exactly: the integer 1 is not taken as a boolean, nor is the text "true". The
// second proxy shows that a delayed callback is checked inside Invoke too, so the caller gets the
// error instead of a later frame.
TEST_F(BridgeTest, ACallOfAnotherShapeIsRefusedWithAnArgumentErrorOnTheCallingThread) {
    bool called = false;
    auto proxy = VxAndroidJavaCallback::ProxyCallback([&](bool) { called = true; }, -1);
    EXPECT_THROW(proxy->Invoke("OnCallback", {JavaValue(1)}), engine::ArgumentException);
    auto delayed = VxAndroidJavaCallback::ProxyCallback([&](bool) { called = true; }, 0);
    EXPECT_THROW(delayed->Invoke("OnCallback", {JavaValue("true")}), engine::ArgumentException);
    // Two frames give a delivery that had been queued by mistake the chance to run and set the
    // flag.
    runner.RunFrames(2);
    EXPECT_FALSE(called);
}

TEST_F(BridgeTest, ShapeTwelveDeliversItsIntegerThenItsBooleanUnconverted) {
    std::int32_t number = 0;
    bool flag = false;
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [&](std::int32_t n, bool b) {
            number = n;
            flag = b;
        },
        -1);
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit in
    // an int, so negating it would give a wider type.
    proxy->Invoke("OnCallback", {JavaValue(-2147483647 - 1), JavaValue(true)});
    EXPECT_EQ(number, -2147483647 - 1);
    EXPECT_TRUE(flag);
}

// With nothing to call, the proxy returns before it compares arguments. The integer in the second
// call would be refused if the callback were set.
TEST_F(BridgeTest, AProxyOfAnEmptyCallbackIgnoresEveryCall) {
    auto proxy = VxAndroidJavaCallback::ProxyCallback(std::function<void(bool)>(), -1);
    EXPECT_NO_THROW(proxy->Invoke("OnCallback", {JavaValue(true)}));
    EXPECT_NO_THROW(proxy->Invoke("OnCallback", {JavaValue(3)}));  // not even checked
}

TEST_F(BridgeTest, TimeZeroFromAnotherThreadRunsOnTheMainThreadInTheFrameLoopNotInsideTheCall) {
    std::atomic<int> calls = 0;
    std::thread::id ranOn;
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [&](std::string) {
            ranOn = std::this_thread::get_id();
            ++calls;
        },
        0);
    // The proxy was made with a wait of 0, which still means the frame loop and not an immediate
    // call; only a negative wait, as in the other tests, delivers at once.
    probe.CallStatic("VxProbeShape2", {JavaValue(proxy), "later"});
    Flush();
    EXPECT_EQ(calls, 0);  // the plug-in's call returned without running it
    EXPECT_TRUE(runner.RunUntil([&] { return calls == 1; }, 10));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(BridgeTest, ADelayedDeliveryWaitsItsSecondsOfUnscaledTime) {
    int calls = 0;
    auto proxy = VxAndroidJavaCallback::ProxyCallback([&] { ++calls; }, 0.5f);
    proxy->Invoke("OnCallback", {});
    runner.RunFrames(10, 0.02f);  // 0.2 s
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(runner.RunUntil([&] { return calls == 1; }, 30, 0.02f));
}

// The dummy owns delayed deliveries only, so a proxy made with -1 keeps working after the dummy is
// gone. Each Step matters, because the dummy is both made and destroyed in the frame loop.
TEST_F(BridgeTest, TheDummyIsMadeAgainAfterItsDestructionAndEarlierProxiesStillDeliverAtOnce) {
    int early = 0;
    auto before = VxAndroidJavaCallback::ProxyCallback([&] { ++early; }, -1);
    runner.Step();
    engine::GameObject* first = Proxy::DummyObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "AndroidCallbacksDummy");
    engine::Destroy(first);
    runner.Step();
    EXPECT_EQ(Proxy::DummyObject(), nullptr);
    // Building any proxy asks for the dummy again, even one that delivers at once and does not
    // need it.
    auto after = VxAndroidJavaCallback::ProxyCallback([] {}, -1);
    runner.Step();
    EXPECT_NE(Proxy::DummyObject(), nullptr);
    before->Invoke("OnCallback", {});
    EXPECT_EQ(early, 1);
}

TEST_F(BridgeTest, AProxyBuiltOnThePluginThreadHasTheDummyMadeOnTheMainThread) {
    // The first Step lets a pending dummy appear so that it can be found, and the one after
    // Destroy completes its removal. Only then does a null pointer below say something about the
    // plug-in's thread.
    runner.Step();
    if (auto* old = Proxy::DummyObject()) engine::Destroy(old);
    runner.Step();
    std::thread plugin([] { VxAndroidJavaCallback::ProxyCallback([] {}, 0); });
    // Joining first means the proxy has been fully built, so a null dummy shows it was left to the
    // main thread, not that the thread had yet to get there.
    plugin.join();
    EXPECT_EQ(Proxy::DummyObject(), nullptr);  // not made on the plug-in's thread
    runner.Step();
    EXPECT_NE(Proxy::DummyObject(), nullptr);
}

}  // namespace
