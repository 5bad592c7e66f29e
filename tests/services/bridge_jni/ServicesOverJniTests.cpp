// The bridge and the services over JNI into the plug-in's Java classes: a proxy called with the wrong shape
// fails on the plug-in's side with the bridge's argument error, and attribution and vibration reach the Java
// plug-in with their arguments.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/core/HeadlessRunner.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "services/attribution/VxAppsflyerManager.h"
#include "services/attribution/VxAppsflyerSettings.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/vibration/VxVibrationManager.h"
#include "tests/engine/platform/android/probe/TestBackends.h"
#include "tests/support/TempPrefs.h"

namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaValue;

// Here the backend goes through a real Java virtual machine instead of the desktop runtime. It is
// installed before the runner is built and stays in place for the whole test.
class ServicesOverJniTest : public ::testing::Test {
protected:
    engine::android::ScopedInteropBackend installed{
        std::make_shared<engine::android::JniBackend>(vxkit::testing::TestJvm())};
    engine::HeadlessRunner runner;
};

TEST_F(ServicesOverJniTest, AProxyCalledWithAnotherShapeFailsInJavaWithTheArgumentError) {
    bool called = false;
    auto proxy = VxAndroidJavaCallback::ProxyCallback([&](bool) { called = true; }, -1);
    AndroidJavaClass probe(vxkit::testing::ProbeClassName);
    // The probe calls the proxy, catches what it throws and returns the exception as text, so the
    // error can be checked after crossing from C++ into Java.
    std::string thrown = probe.CallStatic<std::string>("VxProbeCallNowCatching", {JavaValue(proxy), "text"});
    // Calling rfind from position 0 and expecting 0 tests for a prefix, which leaves the rest of
    // the message free to vary. The types are named in Java's terms: the callback takes a boolean
    // and was given a java.lang.String.
    EXPECT_EQ(
        thrown.rfind("java.lang.RuntimeException: C++ exception: The callback takes (boolean) but was called "
                     "with (java.lang.String).",
                     0),
        0u)
        << thrown;
    EXPECT_FALSE(called);
}

TEST_F(ServicesOverJniTest, AProxyOfTheRightShapeGetsItsValueFromThePluginThread) {
    std::mutex mutex;  // Java's own ordering of the hand-over is invisible to the thread sanitizer
    std::string got;
    std::thread::id ranOn;
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [&](const std::string& message) {
            std::lock_guard lock(mutex);
            got = message;
            ranOn = std::this_thread::get_id();
        },
        -1);
    AndroidJavaClass probe(vxkit::testing::ProbeClassName);
    // The message ends in a character that takes four bytes in UTF-8. Java strings hold such a
    // character as two units and JNI's modified UTF-8 encodes it differently, so an unconverted
    // string would not come back byte for byte.
    probe.CallStatic("VxProbeShape2", {JavaValue(proxy), "{\"score\":5} \xF0\x9F\xA6\xB7"});
    probe.CallStatic("VxProbeFlush");
    std::lock_guard lock(mutex);
    EXPECT_EQ(got, "{\"score\":5} \xF0\x9F\xA6\xB7");
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

// Three calls leave two lines, because consent has no line of its own and appears as consent=true
// in the init line. It must therefore be set before Initialize.
TEST_F(ServicesOverJniTest, AttributionReachesTheJavaPluginWithTheKeyMasked) {
    VxAppsflyerSettings::Instance()->devKey = "jni-secret-4321";
    VxAppsflyerManager::SetUserConsent(true);
    VxAppsflyerManager::Initialize();
    VxAppsflyerManager::LogEvent("TEST", "080");
    auto events = AndroidJavaClass("com.vxkit.VxAppsflyerManager.VxAppsflyerManager")
                      .CallStatic<std::vector<std::string>>("VxAppsflyerDesktopEvents", {});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "init key=****4321 debug=" + std::string(CustomDebug::Enable() ? "true" : "false") +
                             " consent=true");
    // The line holds the event's name, the number of parameters and then each name with its value.
    EXPECT_EQ(events[1], "event TEST 1 af_param_1=080");
    EXPECT_FALSE(VxAppsflyerManager::VxAppsFlyerGetAppsFlyerUID().empty());
}

// The check reads the Java plug-in's own count of plays, which must be 1 after the single
// PlayVibration. Another vibration added to this test would change it.
TEST_F(ServicesOverJniTest, AVibrationReachesTheJavaPlugin) {
    molaris_testing::TempPrefs prefs;
    VxVibrationManager::PlayVibration(VibrationType::ImpactHeavy);
    EXPECT_EQ(AndroidJavaClass("com.vxkit.VxVibrationManager.VxVibrationManager")
                  .CallStatic<std::int32_t>("VxVibrationManagerDesktopPlayed", {}),
              1);
}

}  // namespace
