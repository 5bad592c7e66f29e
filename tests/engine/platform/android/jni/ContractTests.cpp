// The plug-in contract, run on both back ends (the desktop stand-in and JNI into the JVM): every callback
// shape delivered from the plug-in's thread with its values in order, strings and nulls intact, and Java
// failures raised as JavaExceptions on the calling thread.

#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "tests/engine/platform/android/probe/RecordingProxy.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#include "tests/engine/platform/android/probe/TestBackends.h"

namespace vxkit::testing {
namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaException;
using engine::android::JavaValue;

using Args = std::vector<JavaValue>;
// Holds an empty element and a non-ASCII one, so that neither is dropped or garbled on the way.
const std::vector<std::string> kArray = {"a", "", "ü"};

// Arguments for each shape, in the order of the callback interface.
const std::vector<Args>& ShapeArguments() {
    // The position is the link to the plug-in: row 0 is sent by VxProbeShape1, row 16 by
    // VxProbeShape17. A row put in the middle would shift the ones after it to the wrong method.
    static const std::vector<Args> table = {
        {},
        {"{\"score\":1}"},
        {"s", true},
        {"s", -7},
        {"one", "two"},
        {"one", "two", true, false},
        {true},
        {2},
        {"a", "b", "c", 2147483647},
        {"a", "b", -1},
        {"a", "b", 3, 4},
        {5, true},
        {kArray},
        {1, "x", "y"},
        {1, "x"},
        {1, 2, "z"},
        {1, 2, 3, "w"},
    };
    return table;
}

// The test parameter picks the back end. The class look-up in probe needs one installed, so probe
// has to be declared last.
class ContractTest : public ::testing::TestWithParam<std::string> {
protected:
    TempFolder folder;
    engine::android::ScopedInteropBackend installed{MakeTestBackend(GetParam(), folder.path)};
    AndroidJavaClass probe{ProbeClassName};

    void Flush() { probe.CallStatic("VxProbeFlush"); }
};

TEST_P(ContractTest, EveryShapeIsDeliveredFromThePluginThreadWithItsValuesInOrder) {
    auto proxy = std::make_shared<RecordingProxy>();
    const auto& table = ShapeArguments();
    for (std::size_t shape = 0; shape < table.size(); ++shape) {
        // The proxy goes first and the shape's own values follow, so row 3 becomes
        // VxProbeShape4(proxy, "s", -7). Only the values come back in the callback, which is why
        // they can be compared with the row directly.
        Args args{JavaValue(proxy)};
        args.insert(args.end(), table[shape].begin(), table[shape].end());
        probe.CallStatic("VxProbeShape" + std::to_string(shape + 1), args);
    }
    Flush();
    // Ends the test if callbacks are missing, because the loop below indexes the calls by shape.
    ASSERT_TRUE(proxy->WaitFor(table.size()));
    auto calls = proxy->Calls();
    ASSERT_EQ(calls.size(), table.size());
    for (std::size_t shape = 0; shape < table.size(); ++shape) {
        EXPECT_EQ(calls[shape].method, "OnCallback") << "shape " << shape + 1;
        EXPECT_EQ(calls[shape].args, table[shape]) << "shape " << shape + 1;
        EXPECT_NE(calls[shape].thread, std::this_thread::get_id()) << "shape " << shape + 1;
    }
}

TEST_P(ContractTest, StringsCrossUnchangedAndNullsKeepTheirKind) {
    // The tooth takes four bytes in UTF-8 and a surrogate pair in Java. JNI's own UTF-8 functions
    // encode such characters and an embedded nul differently from standard UTF-8, so these two
    // texts would reveal their use. The last text needs its length of 10, or it would end at the
    // nul after three characters.
    const std::vector<std::string> texts = {"", "plain", "Зуб", "tooth \xF0\x9F\xA6\xB7 emoji",
                                            std::string("nul\0inside", 10)};
    for (const auto& text : texts) EXPECT_EQ(probe.CallStatic<std::string>("VxProbeEcho", {text}), text);
    EXPECT_EQ(probe.CallStatic<std::vector<std::string>>("VxProbeEchoArray", {kArray}), kArray);
    EXPECT_TRUE(probe.CallStatic<bool>("VxProbeIsNull", {JavaValue::NullString()}));
    EXPECT_FALSE(probe.CallStatic<bool>("VxProbeIsNull", {""}));
    EXPECT_TRUE(probe.CallStatic<bool>("VxProbeIsNullArray", {JavaValue::NullStringArray()}));
    // A std::string could not show a null, so this asks by result kind and gets a JavaValue back.
    EXPECT_TRUE(probe.CallStatic(engine::android::JavaKind::String, "VxProbeEcho", {JavaValue::NullString()})
                    .IsNull());
    // A null of one kind does not stand in for the other.
    EXPECT_THROW(probe.CallStatic<bool>("VxProbeIsNull", {JavaValue::NullStringArray()}), JavaException);
}

TEST_P(ContractTest, NumbersAndFieldsKeepTheirKinds) {
    // Java's int addition wraps round to the smallest int. That is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(probe.CallStatic<std::int32_t>("VxProbeAdd", {2147483647, 1}), -2147483647 - 1);
    // 2 to the power 40 has only zeros in its low 32 bits, so a value cut to an int on the way
    // would come back as 0.
    EXPECT_EQ(probe.CallStatic<std::int64_t>("VxProbeTwice", {std::int64_t{1} << 40}), std::int64_t{1} << 41);
    EXPECT_TRUE(probe.CallStatic<bool>("VxProbeNot", {false}));
    EXPECT_EQ(probe.GetStatic<std::int32_t>("VERSION"), 7);
    EXPECT_EQ(probe.GetStatic<std::string>("NAME"), "probe");
}

TEST_P(ContractTest, JavaFailuresSurfaceWithTheirClassAndMessage) {
    struct Failure {
        // Wrapped in a function so that it runs inside the try block of the loop and not while the
        // table is built.
        std::function<void()> call;
        std::string javaClass;
    };
    const std::vector<Failure> failures = {
        {[&] { probe.CallStatic("VxProbeThrow", {"bad tooth"}); }, "java.lang.IllegalStateException"},
        {[&] { probe.CallStatic("VxProbeMissing", {1}); }, "java.lang.NoSuchMethodError"},
        {[&] { probe.CallStatic<std::int32_t>("VxProbeTwice", {std::int64_t{1}}); },
         "java.lang.NoSuchMethodError"},
        {[&] { AndroidJavaClass("com.vxkit.VxNothing.VxNothing"); }, "java.lang.NoClassDefFoundError"},
        {[&] { probe.GetStatic<bool>("VERSION"); }, "java.lang.NoSuchFieldError"},
    };
    // The rows share one back end, and JNI permits few calls while an exception is pending, so a
    // failure that was not cleared would upset the row after it.
    for (const auto& failure : failures) {
        try {
            failure.call();
            ADD_FAILURE() << "no failure where " << failure.javaClass << " was due";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.JavaClass(), failure.javaClass);
        }
    }
    try {
        probe.CallStatic("VxProbeThrow", {"bad tooth"});
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaMessage(), "bad tooth");
    }
    // The back end is usable after every failure.
    EXPECT_EQ(probe.CallStatic<std::int32_t>("VxProbeAdd", {1, 1}), 2);
}

TEST_P(ContractTest, AnExceptionOfACallbackReachesThePluginAsAJavaException) {
    auto proxy = std::make_shared<RecordingProxy>();
    proxy->throwMessage = "boom";
    // The plug-in catches the exception itself and returns its text. What the callback threw in
    // C++ arrives as a RuntimeException whose message has "C++ exception: " put before the
    // original one.
    EXPECT_EQ(probe.CallStatic<std::string>("VxProbeCallNowCatching", {JavaValue(proxy), "x"}),
              "java.lang.RuntimeException: C++ exception: boom");
    // No flush is needed: the callback runs before CallStatic returns. It is recorded even though
    // it throws.
    EXPECT_EQ(proxy->Calls().size(), 1u);
}

// Runs the whole suite once for each back end. The parameter becomes part of the test's name, so
// it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, ContractTest, ::testing::Values("desktop", "jni"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace vxkit::testing
