// The stand-in plug-in really acts on the desktop: attribution calls land in its events file with the
// developer key masked and the install id kept from run to run; vibration becomes a log line and a notice.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "plugin/desktop/AppsflyerStandIn.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/NetworkReachabilityStandIn.h"
#include "plugin/desktop/VibrationStandIn.h"
#include "tests/engine/platform/android/probe/TempFolder.h"

namespace vxkit::testing {
namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaValue;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Four calls must give four lines in call order, so each line can be checked by its index.
TEST(AppsflyerStandInTest, CallsAreAppendedInOrderWithTheDeveloperKeyMasked) {
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path}));
    AndroidJavaClass attribution(AppsflyerClassName);
    attribution.CallStatic("VxAppsflyerSetUserConsent", {false});
    attribution.CallStatic("VxAppsflyerInit", {"secret-dev-key-1234", true});
    // The count says how many name and value pairs to take from the two arrays. Pairs keep the
    // order of the arrays, so z stays before a, where a JSON object would have sorted the names.
    attribution.CallStatic("VxAppsflyerLogRichEvent", {"af_purchase", 2, std::vector<std::string>{"z", "a"},
                                                       std::vector<std::string>{"1", "2"}});
    // Null arrays are accepted when the count is 0, and the event is written with an empty
    // parameter list.
    attribution.CallStatic("VxAppsflyerLogRichEvent",
                           {"TEST", 0, JavaValue::NullStringArray(), JavaValue::NullStringArray()});
    const auto file = folder.path / "VxAppsflyerManager" / "events.jsonl";
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["consent"], false);
    EXPECT_EQ(lines[1]["devKey"], "****1234");
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::parse(R"([["z","1"],["a","2"]])"));
    EXPECT_EQ(lines[3]["parameters"], nlohmann::json::array());
    // The file is read again as raw text, so the key would be found in any field of any line, not
    // just in devKey.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("secret-dev-key"), std::string::npos);
}

// With a count of 1 and null arrays there is no first element to read, and the call must raise a
// Java exception.
TEST(AppsflyerStandInTest, ACountLongerThanTheArraysFailsAsTheDeviceWould) {
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path}));
    AndroidJavaClass attribution(AppsflyerClassName);
    EXPECT_THROW(attribution.CallStatic("VxAppsflyerLogRichEvent",
                                        {"e", 1, JavaValue::NullStringArray(), JavaValue::NullStringArray()}),
                 engine::android::JavaException);
}

// The plug-in can be made on an unusable folder; the failure belongs to each call that needs the
// disk, reading the user id included.
TEST(AppsflyerStandInTest, AFolderThatCannotBeWrittenFailsEachCallWithAJavaIOException) {
    TempFolder folder;
    std::ofstream(folder.path / "plain-file") << "not a folder";
    // Below a plain file: no one can create it, root included.
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path / "plain-file"}));
    AndroidJavaClass attribution(AppsflyerClassName);
    // Returns the Java class of the exception raised, or a plain text when there is none, so that
    // a call that wrongly succeeds shows up as a readable mismatch.
    auto javaClassOf = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const engine::android::JavaException& e) {
            return e.JavaClass();
        }
        return "nothing raised";
    };
    EXPECT_EQ(javaClassOf([&] { attribution.CallStatic("VxAppsflyerSetUserConsent", {true}); }),
              "java.io.IOException");
    EXPECT_EQ(javaClassOf([&] {
                  attribution.CallStatic("VxAppsflyerInit", {"key", false});
              }),
              "java.io.IOException");
    EXPECT_EQ(javaClassOf([&] {
                  attribution.CallStatic("VxAppsflyerLogRichEvent", {"e", 0, JavaValue::NullStringArray(),
                                                                     JavaValue::NullStringArray()});
              }),
              "java.io.IOException");
    EXPECT_EQ(javaClassOf([&] { attribution.CallStatic<std::string>("VxAppsflyerGetUserID"); }),
              "java.io.IOException");
}

TEST(AppsflyerStandInTest, TheInstallIdIsKeptFromRunToRun) {
    TempFolder folder;
    std::string first;
    {
        // The inner scope drops the first plug-in before the second is installed, so a matching id
        // can only have come through the folder.
        engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path}));
        first = AndroidJavaClass(AppsflyerClassName).CallStatic<std::string>("VxAppsflyerGetUserID");
    }
    engine::android::ScopedInteropBackend again(MakeDesktopPlugin({folder.path}));
    // Without this check two empty ids would count as a match.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(AndroidJavaClass(AppsflyerClassName).CallStatic<std::string>("VxAppsflyerGetUserID"), first);
}

TEST(MaskDeveloperKeyTest, ShowsAtMostTheLastFourCharacters) {
    EXPECT_EQ(MaskDeveloperKey(""), "");
    // A key of four characters is hidden whole, since its last four would be the entire key. With
    // eight characters, abcdefgh keeps efgh. An empty key stays empty and gets no asterisks.
    EXPECT_EQ(MaskDeveloperKey("abcd"), "****");
    EXPECT_EQ(MaskDeveloperKey("abcdefgh"), "****efgh");
}

TEST(VibrationStandInTest, AnEffectIsLoggedAndToldToTheListener) {
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path}));
    std::vector<VibrationEffect> told;
    SetVibrationListener([&](const VibrationEffect& effect) { told.push_back(effect); });
    engine::ScopedLogCapture log;
    // The duration is passed as a 64-bit integer and the amplitude as a plain int, so the braces
    // around 35 matter for the argument's type.
    AndroidJavaClass(VibrationClassName)
        .CallStatic("VxVibrationManagerPlayVibration", {std::int64_t{35}, 200, false});
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    SetVibrationListener(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Vibration: 35 ms, amplitude 200"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].amplitude, 200);
}

// Forcing 2, 1 and 0 in turn shows that a new forced value replaces the one before it.
TEST(NetworkReachabilityStandInTest, AForcedStatusHoldsUntilTheMachineIsFollowedAgain) {
    TempFolder folder;
    engine::android::ScopedInteropBackend installed(MakeDesktopPlugin({folder.path}));
    AndroidJavaClass reachability(NetworkReachabilityClassName);
    auto status = [&] { return reachability.CallStatic<std::int32_t>("VxNetworkReachabilityNetworkStatus"); };
    for (std::int32_t forced : {2, 1, 0}) {
        reachability.CallStatic(NetworkReachabilityForceMethod, {forced});
        EXPECT_EQ(status(), forced);
    }
    // Passing -1 ends the forcing. The real status depends on the machine running the test, so
    // only its range of 0 to 2 can be checked.
    reachability.CallStatic(NetworkReachabilityForceMethod, {-1});
    EXPECT_GE(status(), 0);
    EXPECT_LE(status(), 2);
    // 3 is the first value above the valid statuses and is refused.
    EXPECT_ANY_THROW(reachability.CallStatic(NetworkReachabilityForceMethod, {3}));
}

}  // namespace
}  // namespace vxkit::testing
