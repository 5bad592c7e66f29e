// Saved games: values kept in memory until the player is signed in, each kind round-tripping through the
// stand-in's file, the reading rules, and the load and save handlers (a failed save reloads the server copy;
// an offline reload keeps the local values; an empty load otherwise empties the store).

#include <cmath>
#include <future>
#include <limits>
#include <thread>

#include "engine/base/Exceptions.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSavedGameValue.h"
#include "services/social/VxSavedGamesGPGS.h"
#include "services/social/VxSocialGPGS.h"
#include "tests/services/social/SocialFixture.h"

namespace social_testing {
namespace {

using engine::DateTime;
using engine::android::AndroidJavaClass;
using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;
using Store = VxSavedGamesGPGS;

const JavaType kCallback = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

class SavedGamesTest : public SocialTest {
protected:
    // Signs in, initialises and waits for the first load.
    void Start() {
        // The handler is connected before Initialize, since a load that finished earlier would go
        // unheard and get() would block for good. It is disconnected afterwards because a second
        // event would set the promise twice. The closing flush matters too: IsLoaded is set only
        // after the event has been raised.
        std::promise<bool> loaded;
        auto connection = Store::OnProgressLoad().Add([&](bool) { loaded.set_value(true); });
        Store::Initialize();
        loaded.get_future().get();
        connection.Disconnect();
        Flush();
    }
    void SetOffline(bool offline) {
        AndroidJavaClass(vxkit::SocialClassName)
            .CallStatic("VxSocialGPGSDesktopSetOffline", {JavaValue(offline)});
    }
    // Saved-game class that records its calls and answers loads with `loadAnswer`.
    void ScriptSavedGames(std::string loadAnswer, bool saveAnswer) {
        // Stands in for the saved-game class. Saves are answered through the first proxy and loads
        // through the second, so SetCallbacks must have run before either of them; delete is only
        // logged and sends no answer.
        DesktopClass cls(vxkit::SavedGamesClassName);
        cls.Static("VxSavedGamesGPGSInit", {}, JavaKind::Void, [this](const auto&) {
            log.Add("init");
            return JavaValue();
        });
        cls.Static("VxSavedGamesGPGSSetCallbacks", {kCallback, kCallback}, JavaKind::Void,
                   [this](const auto& args) {
                       log.Add("callbacks");
                       *this->proxies = {args[0], args[1]};
                       return JavaValue();
                   });
        cls.Static("VxSavedGamesGPGSLoadGameProgress", {}, JavaKind::Void, [this, loadAnswer](const auto&) {
            log.Add("load");
            Reply(this->proxies->second, {JavaValue(loadAnswer)});
            return JavaValue();
        });
        cls.Static("VxSavedGamesGPGSSaveGameProgress", {JavaKind::String}, JavaKind::Void,
                   [this, saveAnswer](const auto& args) {
                       log.Add("save " + args[0].AsString().value_or(""));
                       Reply(this->proxies->first, {saveAnswer});
                       return JavaValue();
                   });
        cls.Static("VxSavedGamesGPGSDeleteGameProgress", {}, JavaKind::Void, [this](const auto&) {
            log.Add("delete");
            return JavaValue();
        });
        Script(std::move(cls));
    }
    CallLog log;
    // The saved-game proxies the scripted class was given, kept across re-scripting.
    std::shared_ptr<std::pair<JavaValue, JavaValue>> proxies =
        std::make_shared<std::pair<JavaValue, JavaValue>>();
};

TEST_F(SavedGamesTest, ValuesSetBeforeInitialisationStayInMemoryAndReachNothing) {
    ScriptSavedGames("", true);
    // The last argument asks for a save at once. Without initialisation and a signed-in player the
    // value is only kept in memory, so neither this nor the explicit Save below leaves a call in
    // the log.
    Store::SetInt("coins", 5, true);
    EXPECT_EQ(Store::GetInt("coins", 0), 5);
    EXPECT_FALSE(Store::IsAuthenticated());
    Store::Save();
    Store::DeleteKey("coins");
    Flush();
    EXPECT_TRUE(log.Calls().empty());
    EXPECT_FALSE(Store::HasKey("coins"));
}

TEST_F(SavedGamesTest, EveryKindRoundTripsThroughTheStandInsFileAndADateKeepsItsInstant) {
    ASSERT_TRUE(SignIn());
    Start();
    ASSERT_TRUE(Store::IsAuthenticated());
    // Seven extra ticks of 100 ns lie below the millisecond, so the stored text must keep full
    // tick precision for the date to come back equal.
    DateTime local = DateTime(2026, 3, 1, 12, 30, 15, 250, engine::DateTimeKind::Local).AddTicks(7);
    DateTime utc(2001, 2, 3, 4, 5, 6, engine::DateTimeKind::Utc);
    // Passing false holds the save back, so the seven values go out together in the single Save
    // below. The string starts like a year and has quotes and a non-ASCII letter, to check that it
    // is neither taken for a date nor damaged by escaping.
    Store::SetBool("b", true, false);
    Store::SetInt("i", -42, false);
    Store::SetFloat("f", 0.1f, false);
    Store::SetDouble("d", 2.718281828459045, false);
    Store::SetDateTime("local", local, false);
    Store::SetDateTime("utc", utc, false);
    Store::SetString("s", "2024 is not a date \"quoted\" ü", false);
    std::promise<bool> saved;
    auto connection = Store::OnProgressSaved().Add([&](bool ok) { saved.set_value(ok); });
    Store::Save();
    ASSERT_TRUE(saved.get_future().get());
    connection.Disconnect();

    // The next run: a fresh store loads the file.
    Store::ResetForTests();
    vxkit::RegisterDesktopPlugin(*Runtime(), {folder.path, Catalogue()});
    Start();
    ASSERT_TRUE(Store::IsLoaded());
    EXPECT_TRUE(Store::GetBool("b", false));
    EXPECT_EQ(Store::GetInt("i", 0), -42);
    EXPECT_EQ(Store::GetFloat("f", 0), 0.1f);
    EXPECT_EQ(Store::GetDouble("d", 0), 2.718281828459045);
    // Compared in universal time because the promise is the same instant, not the same kind. The
    // UTC date below keeps its kind as well.
    EXPECT_EQ(Store::GetDateTime("local").ToUniversalTime(), local.ToUniversalTime());
    EXPECT_EQ(Store::GetDateTime("utc"), utc);
    EXPECT_EQ(Store::GetDateTime("utc").Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(Store::GetString("s"), "2024 is not a date \"quoted\" ü");
    EXPECT_TRUE(std::filesystem::exists(folder.path / "VxSocialGPGS" / "savedgame.json"));
}

TEST(SavedGameValueTest, ConversionsRoundToEvenFailOnOverflowAndGiveDefaultsForOtherKinds) {
    using vx_saved::ToInt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values outside 32 bits, such
    // as 2^40 or 3e10, throw instead of wrapping, and so does NaN.
    EXPECT_EQ(ToInt(2.5), 2);
    EXPECT_EQ(ToInt(3.5), 4);
    EXPECT_EQ(ToInt(-2.5), -2);
    EXPECT_EQ(ToInt(true), 1);
    EXPECT_EQ(ToInt(std::int64_t{-7}), -7);
    EXPECT_THROW(ToInt(std::int64_t{1} << 40), engine::OverflowException);
    EXPECT_THROW(ToInt(3e10), engine::OverflowException);
    EXPECT_THROW(ToInt(std::nan("")), engine::OverflowException);
    // There are two sorts of mismatch. Between dates and numbers the conversion throws, while
    // strings, arrays and objects give nullopt, which a getter turns into the caller's default.
    EXPECT_THROW(ToInt(DateTime::UnixEpoch()), engine::InvalidCastException);
    EXPECT_THROW(vx_saved::ToDateTime(std::int64_t{5}), engine::InvalidCastException);
    EXPECT_EQ(ToInt(std::string("5")), std::nullopt);
    EXPECT_EQ(ToInt(nlohmann::json::array({1})), std::nullopt);
    EXPECT_EQ(vx_saved::ToString(nlohmann::json::object()), std::nullopt);
    EXPECT_EQ(vx_saved::ToFloat(std::int64_t{5}), 5.0f);
    EXPECT_EQ(vx_saved::ToBool(0.0), false);
    EXPECT_EQ(vx_saved::ToString(std::int64_t{5}), "5");
    EXPECT_EQ(vx_saved::ToString(2.5), "2.5");
    EXPECT_EQ(vx_saved::ToString(false), "False");
    // Text becomes a date only if the whole of it is one; a date followed by other words stays a
    // string.
    EXPECT_EQ(vx_saved::FromJson("2024-01-05T13:45:10.0000000Z"),
              VxSavedGameValue(DateTime(2024, 1, 5, 13, 45, 10, engine::DateTimeKind::Utc)));
    EXPECT_EQ(vx_saved::FromJson("2024-01-05 later"), VxSavedGameValue(std::string("2024-01-05 later")));
}

TEST_F(SavedGamesTest, ALoadedObjectIsReadByTheRulesAndAnEmptyOrBadLoadEmptiesTheStore) {
    ScriptSavedGames(R"({"n":5,"half":2.5,"s":"text","list":[1],"big":1e300})", true);
    ASSERT_TRUE(SignIn());
    // Noting IsLoaded inside the handler pins down its order against the event. On a good load it
    // is still false there and turns true afterwards; on a bad one it has already been cleared.
    std::vector<std::pair<bool, bool>> loads;  // (event argument, IsLoaded inside)
    auto connection =
        Store::OnProgressLoad().Add([&](bool ok) { loads.emplace_back(ok, Store::IsLoaded()); });
    Store::Initialize();
    Flush();
    EXPECT_TRUE(Store::IsLoaded());
    EXPECT_EQ(Store::GetInt("n", 0), 5);
    EXPECT_EQ(Store::GetFloat("n", 0), 5.0f);
    EXPECT_EQ(Store::GetInt("half", 0), 2);
    EXPECT_EQ(Store::GetString("n"), "5");
    EXPECT_EQ(Store::GetInt("s", -1), -1) << "a string asked as a number";
    EXPECT_EQ(Store::GetInt("list", -1), -1);
    EXPECT_EQ(Store::GetDateTime("s", DateTime::UnixEpoch()), DateTime::UnixEpoch());
    // A number that does not fit throws even though a default was passed; the default covers
    // missing keys and other kinds, not overflow.
    EXPECT_THROW(Store::GetInt("big", 0), engine::OverflowException);
    Store::DeleteGameProgress();
    EXPECT_EQ(Store::GetInt("n", 0), 5) << "the server copy's removal leaves memory alone";

    // Empty text, a top-level array and broken JSON all end the same way: the value just set is
    // dropped and IsLoaded goes false, yet the store still takes new values. With the first load
    // this makes four events.
    for (const char* answer : {"", "[1,2]", "{oops"}) {
        SCOPED_TRACE(answer);
        ScriptSavedGames(answer, true);
        Store::SetInt("n", 6, false);
        Store::LoadGameProgress();
        Flush();
        EXPECT_FALSE(Store::HasKey("n"));
        EXPECT_FALSE(Store::IsLoaded());
        Store::SetInt("after", 1, false);
        EXPECT_EQ(Store::GetInt("after", 0), 1);
    }
    connection.Disconnect();
    ASSERT_EQ(loads.size(), 4u);
    EXPECT_EQ(loads[0], std::make_pair(true, false)) << "IsLoaded is set after the event";
    EXPECT_EQ(loads[1], std::make_pair(false, false));
}

TEST_F(SavedGamesTest, AFailedSaveAsksForTheServerCopyBeforeReportingFalse) {
    ScriptSavedGames(R"({"level":3})", false);
    ASSERT_TRUE(SignIn());
    Store::Initialize();
    Flush();
    std::promise<void> reported;
    // The event is written to the same log as the plug-in calls, so their order can be compared
    // directly.
    auto connection = Store::OnProgressSaved().Add([&](bool ok) {
        log.Add(ok ? "saved true" : "saved false");
        reported.set_value();
    });
    Store::SetInt("level", 4, true);
    reported.get_future().get();
    Flush();
    connection.Disconnect();
    auto calls = log.Calls();
    // Only the last three calls matter. The first load has already logged init, callbacks and
    // load, so stepping back three from the end stays within the vector.
    std::vector<std::string> tail(calls.end() - 3, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"save {\"level\":4}", "load", "saved false"}));
    EXPECT_EQ(Store::GetInt("level", 0), 3) << "the server copy replaced the local one";
}

TEST_F(SavedGamesTest, AReloadAfterAFailedSaveThatDeliversNothingKeepsTheLocalValues) {
    ASSERT_TRUE(SignIn());
    Start();
    Store::SetInt("level", 7, true);
    Flush();
    SetOffline(true);
    std::promise<bool> loadedAfterFailure;
    auto connection = Store::OnProgressLoad().Add([&](bool ok) { loadedAfterFailure.set_value(ok); });
    // The failed save triggers a reload, and offline that reload delivers nothing. An ordinary
    // empty load would empty the store; here the local 8 must survive, since at this point it
    // exists nowhere else.
    Store::SetInt("level", 8, true);  // fails: offline
    EXPECT_FALSE(loadedAfterFailure.get_future().get());
    Flush();
    connection.Disconnect();
    EXPECT_EQ(Store::GetInt("level", 0), 8) << "the newest progress survives";
    SetOffline(false);
    Store::Save();
    Flush();
    Store::ResetForTests();
    Start();
    EXPECT_EQ(Store::GetInt("level", 0), 8) << "the server copy was never emptied";
}

TEST_F(SavedGamesTest, InitialiseFromTwoThreadsAtOnceRegistersTheCallbacksOnce) {
    ScriptSavedGames("{}", true);
    ASSERT_TRUE(SignIn());
    // Both threads may find the store uninitialised at the same moment, and still one of them
    // alone may register. The count is taken after the join and the flush, when both calls are
    // finished.
    std::thread other([] { Store::Initialize(); });
    Store::Initialize();
    other.join();
    Flush();
    auto calls = log.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "callbacks"), 1);
    // Reads and writes from the main thread while the plug-in thread replaces the map.
    std::thread loader([] {
        for (int i = 0; i < 200; ++i) Store::LoadGameProgress();
    });
    // The value read is ignored because it cannot be predicted: a load of "{}" may empty the map
    // between the set and the get. What counts is that both loops run to the end while sharing the
    // map. The loader is joined before the flush so that no load starts after it.
    for (int i = 0; i < 200; ++i) {
        Store::SetInt("k", i, false);
        Store::GetInt("k", 0);
    }
    loader.join();
    Flush();
}

}  // namespace
}  // namespace social_testing
