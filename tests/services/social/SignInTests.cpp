// Sign-in and the player's profile: the web client id sent at activation, the server code asked for only
// with one, the player's JSON read safely on the plug-in's thread, and the stand-in's kept local profile.

#include <atomic>
#include <future>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/social/SocialPlatform.h"
#include "services/social/VxGPGSSettings.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSocialGPGS.h"
#include "tests/services/social/SocialFixture.h"

namespace social_testing {
namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;

const JavaType kCallback = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

class SignInTest : public SocialTest {
protected:
    // A local user class whose sign-in answers `success` and whose player JSON is `playerJson`.
    void ScriptSignIn(bool success, std::string playerJson) {
        DesktopClass cls(vxkit::LocalUserClassName);
        // The callback proxy is the sole argument. Reply raises OnCallback on it before the
        // scripted method returns, so the answer arrives during the call itself.
        cls.Static("VxLocalUserGPGSAuthenticate", {kCallback}, JavaKind::Void,
                   [this, success](const auto& args) {
                       Reply(args[0], {success});
                       return JavaValue();
                   });
        cls.Static("VxLocalUserGPGSGetCurrentPlayerJSON", {}, JavaKind::String,
                   [this, playerJson](const auto&) {
                       // One entry for each request lets a test count how often the profile was
                       // asked for.
                       log.Add("json");
                       return JavaValue(playerJson);
                   });
        Script(std::move(cls));
    }
    // CallLog locks on both adding and reading, so a scripted method may write to it from another
    // thread than the test's.
    CallLog log;
};

TEST_F(SignInTest, AnEmptyWebClientIdSendsNullAndTheAuthCodeIsEmptyWithoutReachingThePlugin) {
    DesktopClass cls(vxkit::SocialClassName);
    cls.Static("VxSocialGPGSInit", {JavaKind::String}, JavaKind::Void, [this](const auto& args) {
        // ToString keeps a null string apart from a real one: null is logged as null without
        // quotes, while client-1 is logged inside double quotes.
        log.Add(args[0].ToString());
        return JavaValue();
    });
    cls.Static("VxSocialGPGSGetServerAuthCode", {}, JavaKind::String, [this](const auto&) {
        log.Add("code");
        return JavaValue::NullString();
    });
    Script(std::move(cls));

    // Set before Activate, since activation is what hands the id to VxSocialGPGSInit.
    VxGPGSSettings::Instance()->webClientId = "";
    auto social = VxSocialGPGS::Activate();
    EXPECT_EQ(engine::social::Social::Active(), social);
    EXPECT_FALSE(social->IsRequestAuthCode());
    EXPECT_EQ(social->GetServerAuthCode(), "");
    // The log still holds just the activation entry, which shows that the empty code above was
    // answered without a call to the plug-in.
    EXPECT_EQ(log.Calls(), std::vector<std::string>{"null"});

    // With an id, a null code from the plug-in reads as "".
    VxGPGSSettings::Instance()->webClientId = "client-1";
    VxSocialGPGS::Activate();
    // The object from the first activation is used here after the second one, so it must follow
    // the new id.
    EXPECT_TRUE(social->IsRequestAuthCode());
    EXPECT_EQ(social->GetServerAuthCode(), "");
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"null", "\"client-1\"", "code"}));
}

TEST_F(SignInTest, TheStandInGivesAOneTimeCodeOnlyToASignedInPlayerWithAClientId) {
    VxGPGSSettings::Instance()->webClientId = "client-1";
    auto social = VxSocialGPGS::Activate();
    // A client id alone is not enough: nobody has signed in yet, so the code is empty.
    EXPECT_EQ(social->GetServerAuthCode(), "");
    ASSERT_TRUE(SignIn());
    std::string first = social->GetServerAuthCode();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(social->GetServerAuthCode(), first);
    // The settings outlive the test, so the id is cleared for the tests that run after it.
    VxGPGSSettings::Instance()->webClientId = "";
}

// One sign-in attempt: what the plug-in answers, the player JSON it would return, and whether that
// JSON should take the place of the profile already held.
struct PlayerCase {
    const char* name;
    bool success;
    std::string json;
    bool replaces;
};

TEST_F(SignInTest, OnlyASucceededSignInWithAReadableProfileReplacesTheIdAndName) {
    const std::vector<PlayerCase> cases = {
        {"display name, not name", true, R"({"id":"p1","displayName":"Ann","name":"x","extra":[1]})", true},
        {"empty text", true, "", false},
        {"not JSON", true, "{\"id\":", false},
        {"an array", true, R"([{"id":"p2"}])", false},
        {"null", true, "null", false},
        {"a number id", true, R"({"id":5,"displayName":"Bo"})", false},
        {"failed sign-in", false, R"({"id":"p3","displayName":"Cy"})", false},
    };
    auto user = VxLocalUserGPGS::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same known profile. Without this, the p1 left by the first
        // case would still be there when the later cases expect nothing to change.
        ScriptSignIn(true, R"({"id":"before","displayName":"Before"})");
        ASSERT_TRUE(SignIn());
        // The log grows over the whole table, so the count is taken after the baseline sign-in. In
        // the last case the six earlier ones have left 12 entries and the baseline makes 13, and
        // the failed sign-in must leave it at 13.
        std::size_t asked = log.Calls().size();
        ScriptSignIn(c.success, c.json);
        // An unreadable profile does not turn a successful sign-in into a failed one; just the id
        // and name stay as they were.
        EXPECT_EQ(SignIn(), c.success);
        EXPECT_EQ(log.Calls().size(), asked + (c.success ? 1 : 0))
            << "a failed sign-in does not ask for the player";
        EXPECT_EQ(user->id(), c.replaces ? "p1" : "before");
        EXPECT_EQ(user->userName(), c.replaces ? "Ann" : "Before");
    }
}

TEST_F(SignInTest, ProfilesAreOnlineStrangersWithoutPicturesAndTheEngineSignInNeverAnswers) {
    auto user = VxLocalUserGPGS::Instance();
    EXPECT_EQ(user->state(), engine::social::UserState::Online);
    EXPECT_FALSE(user->isFriend());
    EXPECT_EQ(user->image(), nullptr);
    EXPECT_THROW(user->friends(), engine::NotImplementedException);
    EXPECT_THROW(user->LoadFriends([](bool) {}), engine::NotImplementedException);
    EXPECT_THROW(user->Authenticate([](bool, std::string) {}), engine::NotImplementedException);

    bool called = false;
    VxSocialGPGS::Instance()->Authenticate(*user, [&](bool) { called = true; });
    VxSocialGPGS::Instance()->LoadFriends(*user, [&](bool) { called = true; });
    // Waits until the plug-in's worker is idle, so an answer still on its way would have set the
    // flag before it is checked.
    Flush();
    EXPECT_FALSE(called);
}

TEST_F(SignInTest, TheStandInSignsInAsALocalProfileMadeOnceAndKept) {
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(VxLocalUserGPGS::Instance()->authenticated());
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->underage());
    std::string id = VxLocalUserGPGS::Instance()->id();
    // A search backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(id.rfind("desktop-", 0), 0u);
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->userName().empty());

    // A new plug-in over the same folder (the next run) knows the same player.
    vxkit::RegisterDesktopPlugin(*Runtime(), {folder.path, Catalogue()});
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(VxLocalUserGPGS::Instance()->id(), id);
    VxSocialGPGS::Instance()->SignOut();
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
}

TEST_F(SignInTest, APromptTheUserDeclinesReportsFalseAndSignsNobodyIn) {
    std::string asked;
    vxkit::SetSignInPrompt([&](const std::string& name, std::function<void(bool)> answer) {
        asked = name;
        // Answers inside the prompt itself. SignIn waits for the result, so the name has been
        // stored by the time it is checked.
        answer(false);
    });
    EXPECT_FALSE(SignIn());
    // A name was passed to the prompt, so the false above came from the answer and not from a
    // prompt that was skipped.
    EXPECT_FALSE(asked.empty());
    EXPECT_FALSE(VxLocalUserGPGS::Instance()->authenticated());
}

TEST_F(SignInTest, TheFrameLoopReadsWholeNamesWhileThePluginThreadSignsIn) {
    // Gives the reader a first known name, so just two values are valid while the sign-ins run.
    ScriptSignIn(true, R"({"id":"before","displayName":"Before"})");
    ASSERT_TRUE(SignIn());
    ScriptSignIn(
        true, R"({"id":"a-rather-long-player-identifier-0001","displayName":"A Name Long Enough To Tear"})");
    std::atomic<bool> done = false;
    std::thread reader([&] {
        while (!done) {
            std::string name = VxLocalUserGPGS::Instance()->userName();
            // ASSERT_TRUE returns from the lambda alone, so a bad read ends the reader and the
            // join below still completes.
            ASSERT_TRUE(name == "A Name Long Enough To Tear" || name == "Before");
        }
    });
    // The callback is empty because nobody waits on a single sign-in; Flush waits for the whole
    // batch instead.
    for (int i = 0; i < 50; ++i) VxLocalUserGPGS::Instance()->Authenticate(std::function<void(bool)>());
    Flush();
    // Set after Flush, so the reader keeps reading during the queued sign-ins, and joined before
    // its captured flag goes out of scope.
    done = true;
    reader.join();
    EXPECT_EQ(VxLocalUserGPGS::Instance()->userName(), "A Name Long Enough To Tear");
}

}  // namespace
}  // namespace social_testing
