// Install attribution: what reaches the plug-in for each operation, consent first, the developer key only
// to the plug-in, the SDK's names by their rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "foundation/debug/CustomDebug.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "services/attribution/VxAppsflyerEvents.h"
#include "services/attribution/VxAppsflyerManager.h"
#include "services/attribution/VxAppsflyerSettings.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#include "tests/services/support/RecordingPlugin.h"

namespace {

using engine::android::JavaKind;
using engine::android::JavaValue;
using services_testing::RecordedCall;
using services_testing::RecordingPlugin;

constexpr const char* kClass = "com.vxkit.VxAppsflyerManager.VxAppsflyerManager";

// Each entry gives a method name, the kinds of its arguments and its answer. The empty answer
// belongs to the three methods that return nothing to check, while VxAppsflyerGetUserID answers
// "install-7", the value the install id test expects.
RecordingPlugin RecordAttribution() {
    return RecordingPlugin(
        kClass, {
                    {"VxAppsflyerSetUserConsent", {JavaKind::Boolean}, {}},
                    {"VxAppsflyerInit", {JavaKind::String, JavaKind::Boolean}, {}},
                    {"VxAppsflyerLogRichEvent",
                     {JavaKind::String, JavaKind::Int, JavaKind::StringArray, JavaKind::StringArray},
                     {}},
                    {"VxAppsflyerGetUserID", {}, JavaValue("install-7")},
                });
}

// The manager, the settings and the quit request are reached through static calls, so they outlive
// a single test. The fixture puts them into a known state before each test and withdraws the quit
// request again afterwards.
class AttributionTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runner and the recording plug-in are
    // already in place when the manager is reset. Without the reset, consent given in one test
    // could still count in the test that expects Initialize to be refused.
    AttributionTest() {
        VxAppsflyerManager::ResetForTests();
        engine::Application::ClearQuitRequest();
        // Two parts of this key matter to the masking test: "secret" must not appear in the log or
        // the file, and the last four characters, 9876, must appear behind the asterisks.
        VxAppsflyerSettings::Instance()->devKey = "dev-key-secret-9876";
    }
    ~AttributionTest() override { engine::Application::ClearQuitRequest(); }

    engine::HeadlessRunner runner;
    RecordingPlugin plugin = RecordAttribution();
};

TEST_F(AttributionTest, InitializeBeforeConsentLogsQuitsAndSendsNothing) {
    // The capture has to exist before Initialize is called, since the error is logged during that
    // call.
    engine::ScopedLogCapture log;
    VxAppsflyerManager::Initialize();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "You should call SetUserConsent method before Initialize!"));
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_TRUE(plugin.Calls().empty());
}

// Consent being specified is separate from consent being granted: a refusal is sent to the plug-in
// as well. The three calls are therefore false, true and then the start of the SDK, which carries
// the key.
TEST_F(AttributionTest, TheConsentGivenIsSentAndThenTheKeyAndDebugSwitchStartTheSdk) {
    VxAppsflyerManager::SetUserConsent(false);
    VxAppsflyerManager::SetUserConsent(true);
    EXPECT_TRUE(VxAppsflyerManager::IsConsentSpecified());
    VxAppsflyerManager::Initialize();
    auto calls = plugin.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].args, std::vector<JavaValue>{JavaValue(false)});  // a refusal is not sent as consent
    EXPECT_EQ(calls[1].args, std::vector<JavaValue>{JavaValue(true)});
    EXPECT_EQ(calls[2].method, "VxAppsflyerInit");
    // The expected debug switch is read from CustomDebug rather than written as a constant, so the
    // test holds whether debugging is on or off.
    EXPECT_EQ(calls[2].args,
              (std::vector<JavaValue>{JavaValue("dev-key-secret-9876"), JavaValue(CustomDebug::Enable())}));
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// LogEvent is the short form with one value, which it sends under the name af_param_1. A missing
// value still counts as one parameter with empty text, whereas missing parameters in LogRichEvent
// give a count of 0 and null arrays, not empty ones.
TEST_F(AttributionTest, EventsReachThePluginAsCountNamesAndValuesInTheOrderGiven) {
    using Strings = std::vector<std::string>;
    VxAppsflyerManager::LogEvent("TEST", "080");
    VxAppsflyerManager::LogEvent("TEST", std::nullopt);
    // The names are deliberately out of alphabetical order, af_revenue before af_content_id, so a
    // container that sorted its keys would fail the comparison.
    VxAppsflyerManager::LogRichEvent(
        "af_purchase",
        VxAppsflyerManager::Parameters{{"af_revenue", "0.99"}, {"af_content_id", "com.some.id"}});
    VxAppsflyerManager::LogRichEvent("none", std::nullopt);
    const std::vector<std::vector<JavaValue>> expected = {
        {"TEST", 1, Strings{"af_param_1"}, Strings{"080"}},
        {"TEST", 1, Strings{"af_param_1"}, Strings{""}},
        {"af_purchase", 2, Strings{"af_revenue", "af_content_id"}, Strings{"0.99", "com.some.id"}},
        {"none", 0, JavaValue::NullStringArray(), JavaValue::NullStringArray()},
    };
    auto calls = plugin.Calls();
    // The sizes must agree before the loop, which uses the index of each call to read from
    // expected.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, "VxAppsflyerLogRichEvent");
        EXPECT_EQ(calls[i].args, expected[i]) << "event " << i;
    }
}

TEST_F(AttributionTest, TheInstallIdIsThePluginsAnswer) {
    EXPECT_EQ(VxAppsflyerManager::VxAppsFlyerGetAppsFlyerUID(), "install-7");
}

// Registering the desktop plug-in under the shared runtime makes it answer in place of the
// recording one, so this test reads a real file instead of the plugin member's calls.
TEST_F(AttributionTest, TheDeveloperKeyIsNeverLoggedNorKeptInClearByTheStandIn) {
    vxkit::testing::TempFolder folder;
    vxkit::RegisterDesktopPlugin(*services_testing::SharedRuntime(), {folder.path});  // the real stand-in
    engine::ScopedLogCapture log;
    VxAppsflyerManager::SetUserConsent(true);
    VxAppsflyerManager::Initialize();
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
    // A file that could not be opened gives an empty string here. The search for "****9876" then
    // fails, so the following check that "secret" is absent cannot pass merely because nothing was
    // written.
    std::ifstream in(folder.path / "VxAppsflyerManager" / "events.jsonl");
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("****9876"), std::string::npos);
    EXPECT_EQ(file.find("secret"), std::string::npos);
}

// The three calls that return nothing turn a failed write into one warning each, and the manager's
// own state still moves on: consent counts as specified. Only the call that must return a value
// lets the exception out.
TEST_F(AttributionTest, AStandInThatCannotWriteIsReportedAsAWarningAndTheCallsReturn) {
    engine::ScopedDevelopmentBuild development{true};
    vxkit::testing::TempFolder folder;
    // The stream is a temporary, so the file is closed by the end of this statement. Because the
    // plug-in's folder is then a plain file, nothing can be created beneath it, whatever rights
    // the user running the test has.
    std::ofstream(folder.path / "plain-file") << "not a folder";
    vxkit::RegisterDesktopPlugin(*services_testing::SharedRuntime(), {folder.path / "plain-file"});
    engine::ScopedLogCapture log;
    EXPECT_NO_THROW(VxAppsflyerManager::SetUserConsent(true));
    EXPECT_NO_THROW(VxAppsflyerManager::Initialize());
    EXPECT_NO_THROW(VxAppsflyerManager::LogEvent("TEST", "080"));
    EXPECT_TRUE(VxAppsflyerManager::IsConsentSpecified());
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    std::vector<std::string> warnings;
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::LogType::Warning) warnings.push_back(entry.text);
    }
    // One warning for each of the three calls above; a second warning from any of them would break
    // this count.
    ASSERT_EQ(warnings.size(), 3u);
    // The warnings are searched without regard to their order, but the method name and the
    // exception's class must stand in the same text.
    for (const auto* method : {"VxAppsflyerSetUserConsent", "VxAppsflyerInit", "VxAppsflyerLogRichEvent"}) {
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& text) {
            return text.find(method) != std::string::npos &&
                   text.find("java.io.IOException") != std::string::npos;
        })) << method;
    }
    // The install id has nothing to answer with: its failure reaches the caller.
    EXPECT_THROW(VxAppsflyerManager::VxAppsFlyerGetAppsFlyerUID(), engine::android::JavaException);
}

// The table is checked against a rule instead of a second copy of itself. LEVEL_ACHIEVED, for
// example, becomes af_level_achieved, and a new constant needs an entry in the exceptions only if
// its value departs from that rule.
TEST(VxAppsflyerEventsTest, EveryNameIsAfAndItsConstantInLowerCaseExceptTheSdksOwnSpellings) {
    // The left side must match the constant's name letter for letter, unusual spellings included.
    // If LATITUDE stopped matching its entry here, the loop would expect af_latitude instead of
    // af_lat and fail.
    const std::vector<std::pair<std::string_view, std::string_view>> exceptions = {
        {"ADD_TO_WISH_LIST", "af_add_to_wishlist"},
        {"SPENT_CREDIT", "af_spent_credits"},
        {"REGSITRATION_METHOD", "af_registration_method"},
        {"PAYMENT_INFO_AVAILIBLE", "af_payment_info_available"},
        {"LATITUDE", "af_lat"},
        {"LONGTITUDE", "af_long"},
    };
    // The 61 entries are 23 events at indices 0 to 22 and 38 parameters at indices 23 to 60, so
    // adding an event shifts the index checked below as well as the total.
    EXPECT_EQ(VxAppsflyerEvents::All.size(), 61u);
    EXPECT_EQ(VxAppsflyerEvents::All.front().first, "LEVEL_ACHIEVED");
    EXPECT_EQ(VxAppsflyerEvents::All[23].first, "LEVEL");  // the parameters follow the 23 events
    EXPECT_EQ(VxAppsflyerEvents::All.back().first, "PARAM_10");
    for (const auto& [name, value] : VxAppsflyerEvents::All) {
        std::string expected = "af_" + std::string(name);
        // The lambda takes an unsigned char because std::tolower is undefined for negative values
        // other than EOF, which a plain char may hold.
        std::transform(expected.begin(), expected.end(), expected.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const auto& [special, spelled] : exceptions)
            if (name == special) expected = spelled;
        EXPECT_EQ(value, expected) << name;
    }
}

// One constant yields two lines, in their order in the text and without the tab itself.
TEST(VxAppsflyerSettingsTest, TheBuildLinesAreTheConstantSplitAtItsTab) {
    EXPECT_EQ(VxAppsflyerSettings::DependenciesGradleElements(),
              (std::vector<std::string>{"compile 'com.appsflyer:af-android-sdk:4.10.0@aar'",
                                        "compile 'com.android.installreferrer:installreferrer:1.0'"}));
}

}  // namespace
