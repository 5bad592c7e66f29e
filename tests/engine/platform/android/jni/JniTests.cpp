// What only the JNI back end has to get right: threads attached and detached, local references freed on
// every call, exceptions crossing both ways, and proxies released when Java collects them.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/jni/Utf16.h"
#include "tests/engine/platform/android/probe/RecordingProxy.h"
#include "tests/engine/platform/android/probe/TestBackends.h"

namespace vxkit::testing {
namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaException;
using engine::android::JavaValue;
using engine::android::JniBackend;

class JniTest : public ::testing::Test {
protected:
    engine::android::ScopedInteropBackend installed{std::make_shared<JniBackend>(TestJvm())};
    AndroidJavaClass probe{ProbeClassName};
};

TEST(Utf16Test, FourByteCharactersAndNulsRoundTripAndBrokenInputBecomesReplacement) {
    // The length is given because of the nul inside: 1 + 1 + 4 + 1 = 7 bytes. In UTF-16 the
    // four-byte character becomes the pair D83E DDB7, which makes 5 units.
    std::string text = std::string("a\0\xF0\x9F\xA6\xB7z", 7);
    std::u16string units = engine::android::Utf8ToUtf16(text);
    EXPECT_EQ(units, std::u16string(u"a\0\U0001F9B7z", 5));
    EXPECT_EQ(engine::android::Utf16ToUtf8(units), text);
    EXPECT_EQ(engine::android::Utf8ToUtf16("\xC3"), u"\uFFFD");                             // cut short
    // C0 AF would spell "/" in two bytes where one is enough. The pair gives a single replacement
    // character, not one for each byte.
    EXPECT_EQ(engine::android::Utf8ToUtf16("\xC0\xAF"), u"\uFFFD");                         // over-long
    EXPECT_EQ(engine::android::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // lone surrogate
}

TEST_F(JniTest, TenThousandCallsFromAnAttachedThreadLeaveNoLocalReferencesBehind) {
    // Each call makes a 32 KB Java string; were its local reference kept, 10,000 of them would stay
    // reachable (over 300 MB, more than the JVM's heap).
    const std::string big(16 * 1024, 'x');
    std::int64_t before = probe.CallStatic<std::int64_t>("VxProbeUsedHeap");
    std::int64_t after = 0;
    // One thread makes the whole run of calls. On an attached native thread no return to Java
    // frees local references, so they pile up until they are deleted or the thread detaches.
    std::thread native([&] {
        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ(probe.CallStatic<std::int32_t>("VxProbeLength", {big}), 16 * 1024);
        // Measured before the thread ends, since detaching would free its references and hide a
        // leak.
        after = probe.CallStatic<std::int64_t>("VxProbeUsedHeap");
    });
    native.join();
    // Leaves 32 MB for ordinary garbage, about a tenth of what leaked strings would hold.
    EXPECT_LT(after - before, 32 * 1024 * 1024);
}

TEST_F(JniTest, ANativeThreadIsAttachedForItsCallsAndDetachedWhenItEnds) {
    // A new thread in each round, so that attaching has to work again after an earlier thread has
    // ended.
    for (int round = 0; round < 3; ++round) {
        std::string answer;
        std::thread native([&] { answer = probe.CallStatic<std::string>("VxProbeEcho", {"from a thread"}); });
        native.join();
        EXPECT_EQ(answer, "from a thread");
    }
    // GetEnv only asks and does not attach: on a thread the JVM does not know, it yields a null
    // pointer.
    JNIEnv* env = nullptr;
    std::thread probeThread([&] {
        TestJvm().Raw()->GetEnv(reinterpret_cast<void**>(&env),
                                JNI_VERSION_10);  // a fresh thread: not attached
    });
    probeThread.join();
    EXPECT_EQ(env, nullptr);
}

TEST_F(JniTest, CallbacksRunOnTheJavaPluginThreadNotTheCaller) {
    auto proxy = std::make_shared<RecordingProxy>();
    probe.CallStatic("VxProbeShape2", {JavaValue(proxy), "later"});
    // The call may return before the callback has run, so the test waits before it reads the first
    // record.
    ASSERT_TRUE(proxy->WaitFor(1));
    EXPECT_NE(proxy->Calls()[0].thread, std::this_thread::get_id());
}

TEST_F(JniTest, ACallbackExceptionUncaughtInJavaComesBackToTheCallerAsAJavaException) {
    auto proxy = std::make_shared<RecordingProxy>();
    proxy->throwMessage = "bad shape";
    try {
        // The exception crosses twice: from the C++ callback into Java as a RuntimeException,
        // then, uncaught there, out of this call as a JavaException with the same class and
        // message.
        probe.CallStatic("VxProbeCallNow", {JavaValue(proxy), "x"});
        FAIL() << "the callback's exception was lost";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.JavaClass(), "java.lang.RuntimeException");
        EXPECT_EQ(e.JavaMessage(), "C++ exception: bad shape");
    }
}

TEST_F(JniTest, AProxyIsReleasedWhenJavaCollectsIt) {
    // Proxies of earlier tests may still be alive, so the checks compare with this count and not
    // with zero.
    std::int64_t before = JniBackend::LiveProxies();
    // Watches the proxy without owning it; after the inner block only the Java side keeps it
    // alive.
    std::weak_ptr<RecordingProxy> watched;
    {
        auto proxy = std::make_shared<RecordingProxy>();
        watched = proxy;
        probe.CallStatic("VxProbeCallNow", {JavaValue(proxy), "once"});
        EXPECT_EQ(JniBackend::LiveProxies(), before + 1);
    }
    EXPECT_FALSE(watched.expired());  // Java still holds it
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // A JVM gives no promise when it collects, so the request is repeated until the proxy is gone
    // or 30 seconds have passed.
    while (!watched.expired() && std::chrono::steady_clock::now() < deadline)
        probe.CallStatic("VxProbeCollect");
    EXPECT_TRUE(watched.expired());
    EXPECT_LE(JniBackend::LiveProxies(), before);  // earlier tests' proxies may be collected meanwhile
}

}  // namespace
}  // namespace vxkit::testing
