// The desktop interop runtime: values keep their kinds, calls are checked as strictly as on the device,
// callbacks come from the plug-in's worker thread, and a failing callback is caught there.

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "tests/engine/platform/android/probe/ProbeStandIn.h"
#include "tests/engine/platform/android/probe/RecordingProxy.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace vxkit::testing {
namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaException;
using engine::android::JavaKind;
using engine::android::JavaValue;

// A null is tied to a kind, so nulls of two kinds compare unequal, and a null proxy remembers
// which interface it stands for.
TEST(JavaValueTest, NullsKeepTheirKindAndReadAsNull) {
    EXPECT_EQ(JavaValue::NullString().Kind(), JavaKind::String);
    EXPECT_EQ(JavaValue::NullStringArray().Kind(), JavaKind::StringArray);
    EXPECT_FALSE(JavaValue::NullString() == JavaValue::NullStringArray());
    EXPECT_FALSE(JavaValue::NullString().AsString().has_value());
    EXPECT_FALSE(JavaValue::NullStringArray().AsStringArray().has_value());
    // An empty string is a value, not a null.
    EXPECT_FALSE(JavaValue("").IsNull());
    EXPECT_EQ(JavaValue::NullProxy("a.B").Type().interfaceName, "a.B");
}

// Reading converts nothing: an Int holding 1 would fit a Long, and still AsLong throws.
TEST(JavaValueTest, ReadingAnotherKindThrowsInvalidCast) {
    EXPECT_THROW(JavaValue(true).AsInt(), engine::InvalidCastException);
    EXPECT_THROW(JavaValue(std::int32_t{1}).AsLong(), engine::InvalidCastException);
    EXPECT_THROW(JavaValue("1").AsStringArray(), engine::InvalidCastException);
    // A literal picks its exact kind: no silent bool/int/pointer conversions.
    EXPECT_EQ(JavaValue(1).Kind(), JavaKind::Int);
    EXPECT_EQ(JavaValue(true).Kind(), JavaKind::Boolean);
    // C++ prefers the built-in conversion from pointer to bool over one to std::string, so a
    // string literal could easily end up as a Boolean.
    EXPECT_EQ(JavaValue("text").Kind(), JavaKind::String);
    EXPECT_EQ(JavaValue(std::int64_t{1}).Kind(), JavaKind::Long);
}

// The order of the members matters: the runtime is built on the folder's path and then installed.
// They go in reverse, so the back end is uninstalled while the runtime and the folder still exist.
class DesktopRuntimeTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::shared_ptr<engine::android::DesktopRuntime> runtime = MakeProbeRuntime(folder.path);
    engine::android::ScopedInteropBackend installed{runtime};
};

// One call that misses a declared method in a single respect; the text in what names the case in a
// failure message.
struct WrongCall {
    const char* what;
    const char* method;
    std::vector<JavaValue> args;
    engine::android::JavaType result;
};

// A method is found only if its name, the number and kinds of its arguments and its result kind
// fit. VxProbeEcho takes "a" and returns a string, so asking it for an Int is reported as a
// missing method and not as a bad cast.
TEST_F(DesktopRuntimeTest, CallsThatMatchNoDeclaredMethodFailAsOnTheDevice) {
    const std::vector<WrongCall> calls = {
        {"an int for a long", "VxProbeTwice", {JavaValue(3)}, JavaKind::Long},
        {"a long for an int", "VxProbeAdd", {JavaValue(std::int64_t{1}), JavaValue(2)}, JavaKind::Int},
        {"a missing argument", "VxProbeAdd", {JavaValue(1)}, JavaKind::Int},
        {"a null string array for a string", "VxProbeEcho", {JavaValue::NullStringArray()}, JavaKind::String},
        {"the wrong result kind", "VxProbeEcho", {JavaValue("a")}, JavaKind::Int},
        {"an unknown method", "VxProbeNothing", {}, JavaKind::Void},
    };
    AndroidJavaClass probe(ProbeClassName);
    for (const auto& call : calls) {
        try {
            probe.CallStatic(call.result, call.method, call.args);
            ADD_FAILURE() << call.what << " was accepted";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClass(), "java.lang.NoSuchMethodError") << call.what;
        }
    }
}

TEST_F(DesktopRuntimeTest, AnUnknownClassOrFieldFailsWithTheJavaError) {
    try {
        AndroidJavaClass missing("com.vxkit.VxNothing.VxNothing");
        ADD_FAILURE() << "found a class that does not exist";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.NoClassDefFoundError");
        // The class is asked for with dots, but the error names it with slashes, the form JNI
        // uses.
        EXPECT_EQ(e.JavaMessage(), "com/vxkit/VxNothing/VxNothing");
    }
    AndroidJavaClass probe(ProbeClassName);
    EXPECT_EQ(probe.GetStatic<std::int32_t>("VERSION"), 7);
    // The field exists, as the line above shows, but it is an int: the type asked for is part of
    // the look-up.
    EXPECT_THROW(probe.GetStatic<std::string>("VERSION"), JavaException);
}

TEST_F(DesktopRuntimeTest, WithoutAnInstalledBackEndALookUpIsRefused) {
    // Takes the place of the fixture's back end within this test. The look-up happens in the
    // constructor of AndroidJavaClass, so that is where it throws, and with an engine exception,
    // since there is no Java side to raise one.
    engine::android::ScopedInteropBackend none(nullptr);
    EXPECT_THROW(AndroidJavaClass probe(ProbeClassName), engine::InvalidOperationException);
}

TEST_F(DesktopRuntimeTest, AFailureSetForAMethodIsRaisedUntilCleared) {
    AndroidJavaClass probe(ProbeClassName);
    // The failure is keyed by class and method name and takes the place of the method's result;
    // what() joins the two texts as "class: message".
    runtime->FailCalls(ProbeClassName, "VxProbeAdd", "java.lang.SecurityException", "refused");
    try {
        probe.CallStatic<std::int32_t>("VxProbeAdd", {1, 2});
        ADD_FAILURE() << "the call did not fail";
    } catch (const JavaException& e) {
        EXPECT_EQ(std::string(e.what()), "java.lang.SecurityException: refused");
    }
    EXPECT_EQ(probe.CallStatic<bool>("VxProbeNot", {false}), true);  // other methods are untouched
    runtime->ClearFailures();
    EXPECT_EQ(probe.CallStatic<std::int32_t>("VxProbeAdd", {1, 2}), 3);
}

TEST_F(DesktopRuntimeTest, ACallbackThatThrowsIsLoggedAndLaterCallbacksStillArrive) {
    // Set up before the calls, because the error is logged from the worker while they are being
    // delivered.
    engine::ScopedLogCapture log;
    auto failing = std::make_shared<RecordingProxy>();
    failing->throwMessage = "boom";
    auto fine = std::make_shared<RecordingProxy>();
    AndroidJavaClass probe(ProbeClassName);
    probe.CallStatic("VxProbeShape7", {JavaValue(failing), true});
    probe.CallStatic("VxProbeShape7", {JavaValue(fine), false});
    // The callbacks run on another thread, so log and records are read only after the flush has
    // let them finish.
    probe.CallStatic("VxProbeFlush");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Plug-in callback failed: boom"));
    // An assertion that ends the test, since the next line reads the first element.
    ASSERT_EQ(fine->Calls().size(), 1u);
    EXPECT_EQ(fine->Calls()[0].args[0], JavaValue(false));
}

TEST_F(DesktopRuntimeTest, ACallbackOfAnUndeclaredOverloadOrANullProxyFailsOnTheWorker) {
    engine::ScopedLogCapture log;
    auto proxy = std::make_shared<RecordingProxy>();
    // Goes straight to the runtime, past the probe's methods, which offer no way to send such a
    // callback. OnCallback has a form for a single int but none for a single long.
    runtime->Callback(JavaValue(proxy), "OnCallback", {JavaValue(std::int64_t{5})});
    runtime->Callback(JavaValue::NullProxy(std::string(CallbackInterfaceName)), "OnCallback", {});
    // Both failures are raised and logged on the worker; without the wait the count could be taken
    // too early.
    runtime->Worker().WaitIdle();
    EXPECT_TRUE(proxy->Calls().empty());
    ASSERT_EQ(log.Count(engine::LogType::Error), 2u);
    // The entries are in the order in which the callbacks were queued: the undeclared overload
    // first, then the null proxy.
    EXPECT_NE(log.Entries()[0].text.find("java.lang.AbstractMethodError"), std::string::npos);
    EXPECT_NE(log.Entries()[1].text.find("java.lang.NullPointerException"), std::string::npos);
}

}  // namespace
}  // namespace vxkit::testing
