/*
 * Exercises small utilities against controlled surroundings: index picking without early repeats,
 * callbacks kept by key, device facts, clocks, and build information read from a file. The first
 * two are plain objects made inside each test. The others read process-wide state, so the tests
 * swap in a device source, a Java runtime, a platform or a data path and put it back afterwards.
 * Build information is also kept after its first read, which makes the order of writing, resetting
 * and reading matter.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/device/SystemInfo.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/desktop/DesktopRuntime.h"
#include "foundation/utilities/BuildInfo.h"
#include "foundation/utilities/CallbackCache.h"
#include "foundation/utilities/DeviceInfo.h"
#include "foundation/utilities/StackRandomizer.h"
#include "foundation/utilities/SystemTime.h"

namespace {

TEST(StackRandomizerTest, RecentPicksAreKeptOutUpToOneLessThanTheCount) {
    for (int run = 0; run < 20; ++run) {
        // The requested memory of 5 is capped at 2, one less than the count, because keeping out
        // all three values would leave nothing to pick. After a and b only c is left, and by the
        // fourth pick a has dropped out of the memory while b and c are still in it, so a must
        // come back.
        StackRandomizer three(3, 5);  // keeps 2 out
        const int a = three.GetRandomIndex();
        const int b = three.GetRandomIndex();
        const int c = three.GetRandomIndex();
        EXPECT_EQ((std::set<int>{a, b, c}), (std::set<int>{0, 1, 2}));
        EXPECT_EQ(three.GetRandomIndex(), a);

        // The arguments here are the first value, the count and the memory size: values 10 to 12,
        // with the last pick kept out.
        StackRandomizer offset(10, 3, 1);
        int previous = offset.GetRandomIndex();
        for (int i = 0; i < 20; ++i) {
            const int next = offset.GetRandomIndex();
            EXPECT_GE(next, 10);
            EXPECT_LE(next, 12);
            EXPECT_NE(next, previous);
            previous = next;
        }
    }
}

TEST(StackRandomizerTest, WithoutAStackAValueMayRepeatAtOnceAndWithoutValuesNothingIsPicked) {
    StackRandomizer four(4, 0);
    bool repeated = false;
    int previous = four.GetRandomIndex();
    // The picks are random, so the test waits for a repeat. With four equally likely values, 200
    // picks without one have a chance of 0.75 to the power of 200, about 1 in 10^25.
    for (int i = 0; i < 200 && !repeated; ++i) {
        const int next = four.GetRandomIndex();
        repeated = next == previous;
        previous = next;
    }
    EXPECT_TRUE(repeated);

    StackRandomizer empty(0, 3);
    EXPECT_THROW(empty.GetRandomIndex(), engine::InvalidOperationException);
}

// Two methods of the same signature on one object, so that two bindings can differ in the method
// alone. The minus sign shows in `seen` which of them ran.
struct Counter {
    std::vector<int> seen;
    void Take(int value) { seen.push_back(value); }
    void Other(int value) { seen.push_back(-value); }
};

TEST(CallbackCacheTest, CallRunsEachCallbackOnceAndForgetsTheKey) {
    CallbackCache<int> cache;
    Counter counter;
    cache.AddCallback("score", CallbackCache<int>::Callback::Bind(&counter, &Counter::Take));
    // A binding made afresh still counts as equal when object and method are the same. If it were
    // kept twice, the call below would record 4, 4, -4.
    cache.AddCallback("score", CallbackCache<int>::Callback::Bind(
                                   &counter, &Counter::Take));  // the same callback: kept once
    cache.AddCallback("score", CallbackCache<int>::Callback::Bind(&counter, &Counter::Other));
    EXPECT_TRUE(cache.DoesCallersExist("score"));
    EXPECT_TRUE(cache.Call("score", 4));
    EXPECT_EQ(counter.seen, (std::vector<int>{4, -4}));
    // The result of Call tells whether the key had callbacks; the first call used them up.
    EXPECT_FALSE(cache.Call("score", 5));
    EXPECT_FALSE(cache.DoesCallersExist("score"));

    cache.AddCallback("gone", CallbackCache<int>::Callback::Bind(&counter, &Counter::Take));
    cache.RemoveAll("gone");
    EXPECT_FALSE(cache.Call("gone", 1));
}

TEST(CallbackCacheTest, ACallbackAddingToItsOwnKeyDoesNotBreakTheCallAndWaitsForTheNextOne) {
    CallbackCache<int> cache;
    std::vector<std::string> calls;
    // Kept outside the first callback, which adds it while the key's callbacks are being run.
    CallbackCache<int>::Callback late = [&](int v) { calls.push_back("late " + std::to_string(v)); };
    cache.AddCallback("k", [&](int v) {
        calls.push_back("first " + std::to_string(v));
        cache.AddCallback("k", late);
    });
    cache.AddCallback("k", [&](int v) { calls.push_back("second " + std::to_string(v)); });
    EXPECT_TRUE(cache.Call("k", 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    // Only `late` is left under the key: the first two were forgotten with the first call, but the
    // one added during that call must not be lost with them.
    EXPECT_TRUE(cache.Call("k", 2));
    EXPECT_EQ(calls.back(), "late 2");
    EXPECT_FALSE(cache.DoesCallersExist("k"));
}

TEST(CallbackCacheTest, AFailingCallbackPropagatesAndKeepsTheKey) {
    CallbackCache<int> cache;
    int after = 0;
    cache.AddCallback("k", [](int) { throw engine::InvalidOperationException("boom"); });
    cache.AddCallback("k", [&](int) { ++after; });
    EXPECT_THROW(cache.Call("k", 1), engine::InvalidOperationException);
    // The exception leaves Call at once, so the callback after the failing one does not run, and
    // the key is not forgotten as it is after a call that succeeds.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(cache.DoesCallersExist("k"));
}

// Replaces the source of the device facts. The source is process-wide, so TearDown must remove it
// or later tests would see the made-up device.
class InjectedDevice : public ::testing::Test {
protected:
    void TearDown() override { engine::SystemInfo::SetSource(nullptr); }
    static void Use(int cores, int mhz, int mb) {
        // Captures by value, because the source is asked after Use has returned and its parameters
        // are gone.
        engine::SystemInfo::SetSource([=] {
            engine::DeviceFacts facts;
            facts.processorCount = cores;
            facts.processorFrequencyMHz = mhz;
            facts.systemMemorySizeMB = mb;
            facts.deviceUniqueIdentifier = "abc";
            return facts;
        });
    }
};

TEST_F(InjectedDevice, TheClassIsHighAtTheLimitsAndTooLowBelowAnyOfThem) {
    using Class = DeviceInfo::PerformanceClass;
    struct Case {
        int cores, mhz, mb;
        Class expected;
    };
    // The limits are 4 cores, 1400 MHz and 1000 MB, and a value equal to its limit passes. Each of
    // the next three rows is one short in a single value, and higher values elsewhere do not make
    // up for it: 8 cores with 1399 MHz is still TooLow.
    const Case cases[] = {{4, 1400, 1000, Class::High},
                          {3, 1400, 1000, Class::TooLow},
                          {8, 1399, 4000, Class::TooLow},
                          {8, 2400, 999, Class::TooLow},
                          {0, 0, 0, Class::TooLow}};
    for (const Case& c : cases) {
        Use(c.cores, c.mhz, c.mb);
        EXPECT_EQ(DeviceInfo::CurrentClass(), c.expected) << c.cores << " " << c.mhz << " " << c.mb;
    }
    EXPECT_EQ(DeviceInfo::UUID(), "abc");
}

TEST(DeviceInfoTest, OnAndroidTheSystemVersionIsTheReleaseOfTheBuildClass) {
    auto runtime = std::make_shared<engine::android::DesktopRuntime>();
    // Stands in for the Java class that the version is read from on Android; only the field needed
    // is registered.
    runtime->Register(engine::android::DesktopClass("android.os.Build$VERSION")
                          .StaticField("RELEASE", engine::android::JavaValue(std::string("13"))));
    const engine::android::ScopedInteropBackend backend(runtime);
    const engine::RuntimePlatform saved = engine::Application::Platform();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Read into a variable while the platform is still Android; the platform is put back before
    // anything is compared.
    const std::string version = DeviceInfo::OperationSystemVersion();
    engine::Application::SetPlatform(saved);
    EXPECT_EQ(version, "13");
    // Under the restored platform the version comes from SystemInfo, not from the Java field.
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), engine::SystemInfo::OperatingSystem());
}

TEST(SystemTimeTest, TimeSinceLaunchNeverRunsBackwards) {
    const double first = SystemTime::timeSinceLaunch();
    const double second = SystemTime::timeSinceLaunch();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
    EXPECT_GT(SystemTime::time(), 6.3e10);  // seconds since year 1: past the year 2000
}

// Gives each test an empty data folder of its own. The process id in its name keeps test runs
// going on at the same time apart, and SetUp first deletes what an earlier run with the same id
// may have left. BuildInfo keeps its values between tests, so it is reset on both sides.
class BuildInfoFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Application::DataPath();
        folder =
            std::filesystem::temp_directory_path() / ("molaris_build_info_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Resources");
        engine::Application::SetDataPath(folder.string());
        BuildInfo::Reset();
    }
    void TearDown() override {
        engine::Application::SetDataPath(saved);
        BuildInfo::Reset();
        std::filesystem::remove_all(folder);
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next lookup reads it.
    void Write(const std::string& text) { std::ofstream(folder / "Resources" / "build_info.json") << text; }

    std::string saved;
    std::filesystem::path folder;
};

TEST_F(BuildInfoFile, AMissingFileOrANonObjectGivesEmptyValues) {
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
    Write("[1, 2]");
    // Without this reset the lookup could answer from the earlier read, made when there was no
    // file, and the array would not be tested.
    BuildInfo::Reset();
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
}

TEST_F(BuildInfoFile, ValuesAreReadOnceAndABadFileFailsUntilItIsMended) {
    Write(R"({"BuildNumber": "412", "Branch": "main", "Count": 3})");
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "412");
    // A value that is not a string, here the number 3, reads as empty.
    EXPECT_EQ(BuildInfo::GetInfoByKey("Count"), "");
    Write(R"({"BuildNumber": "413"})");
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "412");  // kept

    BuildInfo::Reset();
    Write("{broken");
    EXPECT_THROW(BuildInfo::GetInfoByKey("BuildNumber"), engine::FormatException);
    Write(R"({"BuildNumber": "414"})");
    // No reset is needed here: a failed read leaves nothing kept, so the next lookup reads the
    // file again and finds the mended text.
    EXPECT_EQ(BuildInfo::GetInfoByKey("BuildNumber"), "414");
}

}  // namespace
