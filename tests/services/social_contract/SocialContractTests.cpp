// The Play Games contract on the back end this program is built for (the desktop stand-in, or JNI into the
// plug-in's Java classes, label jvm): the same table of calls and answers on both.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/HeadlessRunner.h"
#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/AndroidJavaClass.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "plugin/desktop/SocialStandIn.h"
#include "services/social/VxGPGSSettings.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSavedGamesGPGS.h"
#include "services/social/VxSocialGPGS.h"
#include "tests/engine/platform/android/probe/TempFolder.h"
#if MOLARIS_SOCIAL_JNI
#include "engine/platform/android/jni/JavaVm.h"
#include "engine/platform/android/jni/JniBackend.h"
#endif

namespace {

using engine::android::AndroidJavaClass;
using engine::android::JavaValue;
using engine::social::ScoreList;
using engine::social::TimeScope;
using Store = VxSavedGamesGPGS;

// Runs one set of sign-in, achievement, score and saved-game checks on the back end that
// MOLARIS_SOCIAL_JNI selects at compile time. FreshPlugin hides the difference: it installs the
// runtime once for the process, then sets the plug-in up again over a given folder. The tests then
// work through the services, and use the plug-in's VxSocialGPGSDesktop calls to add rival scores,
// go offline or wait for queued work. Await turns callback answers into plain results. Calling
// FreshPlugin again on the same folder and resetting the store plays the part of the next run.
const std::filesystem::path kCatalogue =
    std::filesystem::path(MOLARIS_SOURCE_DIR) / "assets/StreamingAssets/VxSocialGPGS/achievements.json";

// Makes a new handle for each call, so none is carried over from before a FreshPlugin.
AndroidJavaClass Plugin() {
    return AndroidJavaClass(vxkit::SocialClassName);
}

#if MOLARIS_SOCIAL_JNI
// The JVM is started once and shared by the tests, so it is shut down from a global environment,
// which GoogleTest tears down after the last test.
class JvmEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::android::JavaVm::Shutdown(); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so it is not deleted here.
[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// A fresh plug-in, as in a new run: the JVM's state cleared, the catalogue handed over, the player's state
// read from the folder where the desktop plug-in keeps it.
void FreshPlugin(const std::filesystem::path& folder) {
    // A function-local static runs its initialiser once, so later calls reuse the running JVM and
    // the installed back end and go straight to the reset.
    static const bool installed = [] {
        auto& vm = engine::android::JavaVm::Start({{MOLARIS_INTEROP_JAR, MOLARIS_PLUGIN_JAR}, {"-Xmx256m"}});
        engine::android::AndroidInterop::Install(std::make_shared<engine::android::JniBackend>(vm));
        return true;
    }();
    (void)installed;
    // Comes first because the JVM outlives a single test, so its classes still hold what the test
    // before left in them.
    Plugin().CallStatic("VxSocialGPGSDesktopReset");
    // The subfolder is passed here, while the desktop variant is given its parent; the files end
    // up in the same place on both.
    Plugin().CallStatic("VxSocialGPGSDesktopSetFolder", {JavaValue((folder / "VxSocialGPGS").string())});
    std::ifstream in(kCatalogue);
    // This parse throws on a missing or malformed catalogue, so the test fails during setup
    // instead of running without achievements.
    for (const auto& a : nlohmann::json::parse(in)) {
        // The type of each default also decides the type read: 64 bits for xpValue, 32 bits for
        // type and totalSteps. A field the catalogue leaves out is sent as that default.
        Plugin().CallStatic(
            "VxSocialGPGSDesktopAddAchievement",
            {JavaValue(a.value("id", "")), JavaValue(a.value("name", "")),
             JavaValue(a.value("description", "")), JavaValue(a.value("xpValue", std::int64_t{0})),
             JavaValue(a.value("type", std::int32_t{0})), JavaValue(a.value("totalSteps", std::int32_t{0})),
             JavaValue(a.value("hidden", false))});
    }
}
#else
void FreshPlugin(const std::filesystem::path& folder) {
    static const auto runtime = [] {
        auto made = std::make_shared<engine::android::DesktopRuntime>();
        engine::android::AndroidInterop::Install(made);
        return made;
    }();
    // The runtime is kept between calls and the plug-in is registered on it again, which gives the
    // next test new plug-in state over its own folder.
    vxkit::RegisterDesktopPlugin(*runtime, {folder, kCatalogue});
}
#endif

// The suite is named after the back end, so both programs' tests have names of their own.
#if MOLARIS_SOCIAL_JNI
#define CONTRACT_TEST JvmSocialContractTest
#else
// The using below makes this name an alias of SocialContractTest, so both suite names share one
// fixture.
#define CONTRACT_TEST DesktopSocialContractTest
#endif

// Runs a callback-style call and blocks until its answer arrives. T has to be written out, since
// it cannot be deduced from the lambda. The callback must come exactly once: without it the wait
// does not end, and a second one would set a promise that already has its value.
template <class T, class Start>
T Await(Start start) {
    std::promise<T> result;
    // The callback refers to the promise on this stack frame, which stays alive because the
    // function does not return before the answer is in.
    start([&](T value) { result.set_value(std::move(value)); });
    return result.get_future().get();
}

class SocialContractTest : public ::testing::Test {
protected:
    SocialContractTest() {
        FreshPlugin(folder.path);
        Store::ResetForTests();
    }
    // The destructor body runs before the members are destroyed, so queued work finishes while the
    // temporary folder still exists.
    ~SocialContractTest() override { Flush(); }

    // Goes through the plug-in's own entry point, which both back ends offer, and not through a
    // desktop worker that the JNI build does not have.
    void Flush() { Plugin().CallStatic("VxSocialGPGSDesktopFlush"); }
    bool SignIn() {
        return Await<bool>([](auto done) { VxLocalUserGPGS::Instance()->Authenticate(done); });
    }
    void StartSavedGames() {
        std::promise<bool> loaded;
        // The listener is added before Initialize so the load event cannot be missed. It is
        // disconnected afterwards because it refers to a local promise that can be set just once.
        auto connection = Store::OnProgressLoad().Add([&](bool ok) { loaded.set_value(ok); });
        Store::Initialize();
        // A false answer skips the wait below. Otherwise the wait stops after 5000 polls of at
        // least 1 ms, roughly five seconds, and leaves it to the caller's checks to report a load
        // that did not finish.
        const bool found = loaded.get_future().get();
        connection.Disconnect();
        // The store counts as loaded only once its load event has been raised, on the plug-in's thread: wait
        // for that too, so the caller reads a finished load (an empty server copy never counts as loaded).
        for (int i = 0; found && i < 5000 && !Store::IsLoaded(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    vxkit::testing::TempFolder folder;
    engine::HeadlessRunner runner;
};
using CONTRACT_TEST = SocialContractTest;

TEST_F(CONTRACT_TEST, SignInGivesTheLocalProfileAndAOneTimeCodeWithAClientId) {
    VxGPGSSettings::Instance()->webClientId = "client";
    auto social = VxSocialGPGS::Activate();
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
    // The client id is set but nobody is signed in yet, so there is no code to give.
    EXPECT_EQ(social->GetServerAuthCode(), "");
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(VxLocalUserGPGS::Instance()->authenticated());
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->id().empty());
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->userName().empty());
    std::string code = social->GetServerAuthCode();
    EXPECT_FALSE(code.empty());
    EXPECT_NE(social->GetServerAuthCode(), code);
    EXPECT_TRUE(social->HasPermission(VxGooglePermission::DriveAppFolder));
    social->SignOut();
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
    VxGPGSSettings::Instance()->webClientId = "";
}

TEST_F(CONTRACT_TEST, CatalogueAchievementsUnlockAndUnknownOnesDoNot) {
    ASSERT_TRUE(SignIn());
    auto social = VxSocialGPGS::Instance();
    EXPECT_TRUE(Await<bool>([&](auto done) { social->ReportProgress("spotless", 100, done); }));
    // An id outside the catalogue still gets an answer, false, so Await returns.
    EXPECT_FALSE(Await<bool>([&](auto done) { social->ReportProgress("nope", 100, done); }));
    auto list = Await<engine::social::AchievementList>([&](auto done) { social->LoadAchievements(done); });
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    std::vector<bool> completed;
    for (const auto& a : *list) completed.push_back(a->completed());
    EXPECT_EQ(completed, (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE((*list)[3]->hidden());
}

TEST_F(CONTRACT_TEST, ScorePagesHonourTheCollectionAndRowCount) {
    ASSERT_TRUE(SignIn());
    auto social = VxSocialGPGS::Instance();
    auto now = engine::DateTime::UtcNow().ToUnixTimeMilliseconds();
    // Adds four rivals, r1 to r4, with scores 10, 20, 30 and 40, so the player's 25 lands between
    // two of them.
    for (int i = 1; i <= 4; ++i)
        Plugin().CallStatic("VxSocialGPGSDesktopAddScore",
                            {JavaValue("b"), JavaValue("r" + std::to_string(i)),
                             JavaValue(std::int64_t{i * 10}), JavaValue(now)});
    EXPECT_TRUE(Await<bool>([&](auto done) { social->ReportScore(25, "b", done); }));
    auto load = [&](VxLeaderboardType type, int rows) {
        return Await<std::optional<ScoreList>>(
            [&](auto done) { social->LoadScores("b", type, TimeScope::AllTime, rows, done); });
    };
    // The page holds the player's own row alone, yet the rank counts the whole board: 40, 30, 25,
    // 20, 10 puts 25 third.
    auto me = load(VxLeaderboardType::CurrentPlayer, -1);
    ASSERT_TRUE(me && me->size() == 1);
    EXPECT_EQ((*me)[0]->value(), 25);
    EXPECT_EQ((*me)[0]->rank(), 3);
    // Two rows are asked for out of five scores, so the page is 40 and 30 and the player's 25 is
    // left out.
    auto top = load(VxLeaderboardType::Top, 2);
    ASSERT_TRUE(top && top->size() == 2);
    EXPECT_EQ((*top)[0]->value(), 40);
    EXPECT_EQ(load(VxLeaderboardType::Top, 2).value()[1]->formattedValue(), "30");
}

TEST_F(CONTRACT_TEST, TheSavedGameRoundTripsAndAnOfflineFailureKeepsTheLocalValues) {
    ASSERT_TRUE(SignIn());
    StartSavedGames();
    // The first two calls pass false and the last passes true. One save then carries all three
    // values, as the reload at the end shows.
    Store::SetString("name", "Ann", false);
    Store::SetDateTime("when", engine::DateTime(2020, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc), false);
    Store::SetInt("level", 3, true);
    // Lets the save of level 3 reach the server before the plug-in goes offline; otherwise the
    // value expected at the end might not be there.
    Flush();
    Plugin().CallStatic("VxSocialGPGSDesktopSetOffline", {JavaValue(true)});
    std::promise<bool> reloaded;
    // A failed save is reported through the load event with false, so the listener has to be in
    // place before the offline SetInt.
    auto connection = Store::OnProgressLoad().Add([&](bool ok) { reloaded.set_value(ok); });
    Store::SetInt("level", 4, true);
    EXPECT_FALSE(reloaded.get_future().get());
    // Must go before StartSavedGames raises the event again, as this promise already has its
    // value.
    connection.Disconnect();
    EXPECT_EQ(Store::GetInt("level", 0), 4);
    Plugin().CallStatic("VxSocialGPGSDesktopSetOffline", {JavaValue(false)});

    // Drops the values held in memory, among them the 4 that was not saved, so the reads below
    // show the server's copy.
    Store::ResetForTests();
    StartSavedGames();
    EXPECT_TRUE(Store::IsLoaded());
    EXPECT_EQ(Store::GetInt("level", 0), 3) << "the last save that reached the server";
    EXPECT_EQ(Store::GetString("name"), "Ann");
    EXPECT_EQ(Store::GetDateTime("when"), engine::DateTime(2020, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc));
}

TEST_F(CONTRACT_TEST, ThePlayersStateOutlivesThePluginInItsFolder) {
    ASSERT_TRUE(SignIn());
    const std::string player = VxLocalUserGPGS::Instance()->id();
    auto social = VxSocialGPGS::Instance();
    ASSERT_TRUE(Await<bool>([&](auto done) { social->ReportProgress("spotless", 100, done); }));
    ASSERT_TRUE(Await<bool>([&](auto done) { social->ReportScore(25, "b", done); }));
    StartSavedGames();
    Store::SetInt("level", 7, true);
    // The files are read straight from disk below, so the queued writes must be finished first.
    Flush();

    // Both back ends keep the same files, so either reads what the other wrote.
    const auto kept = folder.path / "VxSocialGPGS";
    auto read = [&](const char* name) {
        std::ifstream in(kept / name);
        // With exceptions off, a missing or broken file gives a discarded value instead of a
        // throw; the is_array check on the scores rejects it.
        return nlohmann::json::parse(in, nullptr, false);
    };
    EXPECT_EQ(read("profile.json").value("id", ""), player);
    EXPECT_EQ(read("achievements.json")["spotless"].value("unlocked", false), true);
    const auto scores = read("scores.json");
    ASSERT_TRUE(scores.is_array() && scores.size() == 1u);
    EXPECT_EQ(scores[0].value("board", ""), "b");
    EXPECT_EQ(scores[0].value("playerId", ""), player);
    EXPECT_EQ(scores[0].value("score", 0), 25);
    EXPECT_EQ(read("savedgame.json").value("level", 0), 7);

    // The same folder with a new plug-in and a reset store stands for the next run, so what is
    // read from here on comes from the files.
    FreshPlugin(folder.path);
    Store::ResetForTests();
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(VxLocalUserGPGS::Instance()->id(), player);
    auto list = Await<engine::social::AchievementList>([&](auto done) { social->LoadAchievements(done); });
    ASSERT_TRUE(list && list->size() == 4u);
    EXPECT_TRUE((*list)[1]->completed());
    auto mine = Await<std::optional<ScoreList>>([&](auto done) {
        social->LoadScores("b", VxLeaderboardType::CurrentPlayer, TimeScope::AllTime, -1, done);
    });
    ASSERT_TRUE(mine && mine->size() == 1u);
    EXPECT_EQ((*mine)[0]->value(), 25);
    StartSavedGames();
    EXPECT_EQ(Store::GetInt("level", 0), 7);
}

}  // namespace
