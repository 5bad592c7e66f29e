/*
 * Answers the game's sign-in, achievement, score and saved-game calls from local files. Three Java
 * classes are registered, and their handlers share one PlayGames object, so a sign-in through one
 * class opens the calls of the others. Sign-in and offline flags live only in memory, while
 * profile, unlock states, scores and the saved game are read from the folder again whenever they
 * are needed. Results travel back through Reply to the proxy the game passed in or registered
 * earlier. The prompt and the screen listener are globals under a separate mutex, copied out
 * before they are called.
 */
#include "plugin/desktop/SocialStandIn.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/prefs/DurableFile.h"

namespace vxkit {
namespace {

using engine::android::DesktopClass;
using engine::android::DesktopRuntime;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;
using nlohmann::json;

const JavaType kCallback = JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback");

// Guards the two hooks below. They are called on a copy with this mutex released, so a hook may
// set or clear hooks itself.
std::mutex hooksMutex;
SignInPrompt signInPrompt;
std::function<void(SocialScreen, const std::string&)> screenListener;

std::int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Words are joined without zero padding, so the length varies: a word of 0x0a1b adds "a1b". Four
// 32-bit words give at most 32 digits.
std::string RandomHex(int words) {
    std::random_device device;
    std::ostringstream text;
    for (int i = 0; i < words; ++i) text << std::hex << device();
    return text.str();
}

// Takes the first variable that is set and not empty, then the login name of the terminal, then a
// fixed name, so the result is never empty.
std::string LoginName() {
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    if (const char* login = ::getlogin(); login && *login) return login;
    return "Player";
}

// Never throws on bad content: a file that is absent or does not parse gives the fallback. Valid
// JSON of another kind is returned as it is, which is why callers that go on to modify the value
// test for an object or array first.
json ReadJson(const std::filesystem::path& path, json fallback) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fallback;
    auto value = json::parse(in, nullptr, false);
    return value.is_discarded() ? fallback : value;
}

// Everything the three classes share; every access takes the lock. Calls back through the runtime.
class PlayGames {
public:
    PlayGames(DesktopRuntime& runtime, std::filesystem::path folder, std::filesystem::path catalogue)
        : runtime(runtime), folder(std::move(folder)), catalogue(ReadJson(catalogue, json::array())) {
        // The path parameter hides the member of the same name, hence "this->". The catalogue is
        // read once here, so a changed file takes effect only with a new object; anything but an
        // array counts as no achievements.
        if (!this->catalogue.is_array()) this->catalogue = json::array();
    }

    // Called with the mutex released, because the game may answer a callback by calling straight
    // back into this object.
    void Reply(const JavaValue& proxy, std::vector<JavaValue> args) {
        runtime.Callback(proxy, "OnCallback", std::move(args));
    }

    // --- sign-in ---
    void Init(std::optional<std::string> clientId) {
        // A null id is kept as no value and later makes ServerAuthCode give none.
        std::lock_guard lock(mutex);
        webClientId = std::move(clientId);
    }
    bool SignedIn() {
        std::lock_guard lock(mutex);
        return signedIn;
    }
    bool Online() {
        std::lock_guard lock(mutex);
        return !offline;
    }
    // Reads both flags under one lock. The answer is a snapshot; it takes the mutex itself, so
    // methods already holding it test the flags directly.
    bool Usable() {
        std::lock_guard lock(mutex);
        return signedIn && !offline;
    }
    void SetOffline(bool value) {
        std::lock_guard lock(mutex);
        // Leaves the sign-in alone: after going back online the player is still signed in and
        // calls work again.
        offline = value;
    }
    void SignOut() {
        std::lock_guard lock(mutex);
        // The profile file stays, so the next sign-in brings back the same player id.
        signedIn = false;
    }

    // Offline fails at once without asking the player. Otherwise the prompt decides, and Finish
    // sends the reply whenever its answer arrives; with no prompt set, sign-in succeeds directly.
    void Authenticate(const JavaValue& proxy) {
        if (!Online()) return Reply(proxy, {false});
        SignInPrompt prompt;
        {
            std::lock_guard lock(hooksMutex);
            prompt = signInPrompt;
        }
        if (!prompt) return Finish(proxy, true);
        // Asking for the name already creates the profile, even if the player then declines.
        prompt(Profile().value("displayName", ""), [this, proxy](bool accepted) { Finish(proxy, accepted); });
    }

    std::string PlayerJson() {
        // Depends on sign-in only, so the player's data stays available offline.
        if (!SignedIn()) return "";
        return Profile().dump();
    }

    std::optional<std::string> ServerAuthCode() {
        std::lock_guard lock(mutex);
        if (!signedIn || !webClientId || webClientId->empty()) return std::nullopt;
        return "4/" + RandomHex(6);  // new for every request, as the service's codes are single-use
    }

    // --- achievements ---
    json Achievements() {
        // Joins the catalogue with the stored states by id. The catalogue decides which
        // achievements exist and their order; a stored state whose id is not in it is left out,
        // and an entry without a state counts as locked.
        std::lock_guard lock(mutex);
        json states = ReadJson(folder / "achievements.json", json::object());
        if (!states.is_object()) states = json::object();
        json list = json::array();
        for (const auto& entry : catalogue) {
            if (!entry.is_object()) continue;
            std::string id = entry.value("id", "");
            json state = states.value(id, json::object());
            bool unlocked = state.value("unlocked", false);
            int type = entry.value("type", 0);
            int total = entry.value("totalSteps", 0);
            // Unlocked gives state 0 even for a hidden achievement; while locked, hidden gives 2
            // and the rest 1. Steps are reported only for type 1, and without partial progress:
            // with totalSteps 10 it shows 0 of 10 while locked and 10 of 10 once unlocked, while
            // another type shows 0 of 0.
            list.push_back({{"id", id},
                            {"name", entry.value("name", "")},
                            {"description", entry.value("description", "")},
                            {"xpValue", entry.value("xpValue", 0)},
                            {"state", unlocked ? 0 : (entry.value("hidden", false) ? 2 : 1)},
                            {"type", type},
                            {"lastUpdatedTimestamp", state.value("lastUpdatedTimestamp", std::int64_t{0})},
                            {"currentSteps", unlocked && type == 1 ? total : 0},
                            {"totalSteps", type == 1 ? total : 0},
                            {"revealedImageUri", ""},
                            {"unlockedImageUri", ""}});
        }
        return list;
    }

    bool Unlock(const std::string& id) {
        std::lock_guard lock(mutex);
        // Tests the flags directly, since Usable() would lock the same non-recursive mutex again.
        if (!signedIn || offline) return false;
        bool known = std::any_of(catalogue.begin(), catalogue.end(),
                                 [&](const json& e) { return e.is_object() && e.value("id", "") == id; });
        if (!known) return false;
        json states = ReadJson(folder / "achievements.json", json::object());
        if (!states.is_object()) states = json::object();
        // A repeated unlock keeps the first timestamp and still reports success.
        if (!states.value(id, json::object()).value("unlocked", false))
            states[id] = {{"unlocked", true}, {"lastUpdatedTimestamp", NowMillis()}};
        engine::DurableFile::Write(folder / "achievements.json", states.dump(2));
        return true;
    }

    // --- scores ---
    bool Submit(const std::string& board, const std::string& player, std::int64_t score, std::int64_t when) {
        // The lock spans reading, appending and writing, so two submissions cannot overwrite each
        // other. Each score is appended, never merged; Ranking picks the best when reading.
        // Sign-in is not tested here, which lets scores of other players be added at any time.
        std::lock_guard lock(mutex);
        json scores = ReadJson(folder / "scores.json", json::array());
        if (!scores.is_array()) scores = json::array();
        scores.push_back(
            {{"board", board}, {"playerId", player}, {"score", score}, {"timestampMillis", when}});
        engine::DurableFile::Write(folder / "scores.json", scores.dump(2));
        return true;
    }

    // Takes no lock of its own, because Usable, Profile and Submit each lock the mutex in turn.
    bool SubmitOwn(const std::string& board, std::int64_t score) {
        if (!Usable()) return false;
        return Submit(board, Profile().value("id", ""), score, NowMillis());
    }

    // Each player's best score on the board within the span, best first (ties: the earlier), ranked from 1.
    json Ranking(const std::string& board, std::int32_t span) {
        std::lock_guard lock(mutex);
        json scores = ReadJson(folder / "scores.json", json::array());
        // Span 0 reaches back 24 hours from now and span 1 seven times that, in milliseconds;
        // other values set the lowest possible bound, so no score is too old.
        std::int64_t since = span == 0   ? NowMillis() - 86400000LL
                             : span == 1 ? NowMillis() - 7 * 86400000LL
                                         : INT64_MIN;
        std::map<std::string, json> best;
        for (const auto& s : scores) {
            if (!s.is_object() || s.value("board", "") != board) continue;
            if (s.value("timestampMillis", std::int64_t{0}) < since) continue;
            // A player seen for the first time gets a null entry here, which the next test fills
            // with the current score. After that only a strictly higher score replaces it: of 50,
            // 80 and 80, the first 80 stays.
            auto& current = best[s.value("playerId", "")];
            if (current.is_null() ||
                s.value("score", std::int64_t{0}) > current.value("score", std::int64_t{0}))
                current = s;
        }
        std::vector<json> ranked;
        for (auto& [player, s] : best) ranked.push_back(s);
        std::sort(ranked.begin(), ranked.end(), [](const json& a, const json& b) {
            auto sa = a.value("score", std::int64_t{0}), sb = b.value("score", std::int64_t{0});
            if (sa != sb) return sa > sb;
            return a.value("timestampMillis", std::int64_t{0}) < b.value("timestampMillis", std::int64_t{0});
        });
        json page = json::array();
        // Ranks simply count up, so equal scores do not share one: 100, 90, 90 rank 1, 2, 3.
        std::int64_t rank = 0;
        for (const auto& s : ranked) {
            std::int64_t score = s.value("score", std::int64_t{0});
            page.push_back({{"score", score},
                            {"timestampMillis", s.value("timestampMillis", std::int64_t{0})},
                            {"displayScore", std::to_string(score)},
                            {"playerId", s.value("playerId", "")},
                            {"rank", ++rank}});
        }
        return page;
    }

    // Type 0 gives the player's own entry as a single object, type 1 an array around the player,
    // other types an array from the top. Empty text means not usable or nothing to show. The mutex
    // is not held here, since the methods called lock it themselves.
    std::string Page(const std::string& board, std::int32_t type, std::int32_t span, std::int32_t rows) {
        if (!Usable()) return "";
        json ranking = Ranking(board, span);
        std::string me = Profile().value("id", "");
        auto mine = std::find_if(ranking.begin(), ranking.end(),
                                 [&](const json& s) { return s.value("playerId", "") == me; });
        if (type == 0) return mine == ranking.end() ? "" : mine->dump();
        // A row count of zero or less asks for the default of 25.
        if (rows <= 0) rows = 25;
        std::ptrdiff_t start = 0;
        // Puts the player in the middle of the page. With 25 rows and the player at index 20, the
        // page starts at 20 - 12 = 8 and ends at 32; at index 5 the start is held at 0. Near the
        // end of the ranking the page is just shorter, and a player without a score gets the top
        // page.
        if (type == 1 && mine != ranking.end())
            start = std::max<std::ptrdiff_t>(0, (mine - ranking.begin()) - rows / 2);
        json page = json::array();
        for (std::ptrdiff_t i = start; i < std::ptrdiff_t(ranking.size()) && i < start + rows; ++i)
            page.push_back(ranking[std::size_t(i)]);
        return page.empty() ? "" : page.dump();
    }

    json Boards() {
        // A set, so that each board appears once, in order of id. The block below releases the
        // mutex before Ranking takes it again.
        std::set<std::string> ids;
        {
            std::lock_guard lock(mutex);
            json scores = ReadJson(folder / "scores.json", json::array());
            for (const auto& s : scores)
                if (s.is_object()) ids.insert(s.value("board", ""));
        }
        json boards = json::array();
        // Span 2 selects all time, and the scores are the full ranking, not cut to a row count.
        for (const auto& id : ids) boards.push_back({{"id", id}, {"scores", Ranking(id, 2)}});
        return boards;
    }

    // --- saved game ---
    void SetSavedGameCallbacks(JavaValue saved, JavaValue loaded) {
        std::lock_guard lock(mutex);
        saveProxy = std::move(saved);
        loadProxy = std::move(loaded);
    }
    void LoadSavedGame() {
        JavaValue proxy;
        {
            std::lock_guard lock(mutex);
            proxy = loadProxy;
        }
        // Until the game has registered its callbacks there is nobody to answer, so the load does
        // nothing.
        if (proxy.Kind() != JavaKind::Proxy) return;
        std::string text;
        // When not usable, or when no saved game exists, the text stays empty and is still sent,
        // so the game always gets an answer once a callback is set.
        if (Usable()) {
            std::ifstream in(folder / "savedgame.json", std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            text = content.str();
        }
        Reply(proxy, {JavaValue(text)});
    }
    void SaveSavedGame(const std::string& text) {
        JavaValue proxy;
        {
            std::lock_guard lock(mutex);
            proxy = saveProxy;
        }
        // Stays false when not usable or when writing throws; the failure is logged and reported
        // to the game instead of leaving this method. The write is tried even if no callback is
        // registered.
        bool ok = false;
        if (Usable()) {
            try {
                engine::DurableFile::Write(folder / "savedgame.json", text);
                ok = true;
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("Saved game not written: ") + e.what());
            }
        }
        if (proxy.Kind() == JavaKind::Proxy) Reply(proxy, {ok});
    }
    void DeleteSavedGame() {
        if (!Usable()) return;
        std::error_code ec;
        // The overload with an error code does not throw, so a missing file is no error; the game
        // gets no callback for a delete.
        std::filesystem::remove(folder / "savedgame.json", ec);
    }

    // Public because handlers post work to its worker directly. Held by reference, so the runtime
    // must outlive this object.
    DesktopRuntime& runtime;

private:
    void Finish(const JavaValue& proxy, bool accepted) {
        if (accepted) {
            // Makes sure the profile exists before the player counts as signed in. It has to come
            // before the lock, as Profile takes the same mutex. A refusal leaves the flag as it
            // was, so it does not sign out a player already signed in.
            Profile();
            std::lock_guard lock(mutex);
            signedIn = true;
        }
        Reply(proxy, {accepted});
    }

    // The local profile: made on first use and kept.
    json Profile() {
        // Must be called with the mutex released. The lock covers the test and the write, so two
        // first calls cannot create two different ids.
        std::lock_guard lock(mutex);
        json profile = ReadJson(folder / "profile.json", json::object());
        // A file without an id is replaced by a new profile. The login name is read only at that
        // moment, so renaming the user later does not change the stored name.
        if (!profile.is_object() || !profile.contains("id")) {
            std::string name = LoginName();
            profile = {{"id", "desktop-" + RandomHex(4)},
                       {"name", name},
                       {"displayName", name},
                       {"title", ""},
                       {"iconImageUri", ""},
                       {"hiResImageUri", ""}};
            engine::DurableFile::Write(folder / "profile.json", profile.dump(2));
        }
        return profile;
    }

    // Guards the flags, the client id, the two proxies and the updates of the JSON files. It is
    // not recursive: a method holding it must not call another one that locks.
    std::mutex mutex;
    std::filesystem::path folder;
    json catalogue;
    std::optional<std::string> webClientId;
    bool signedIn = false;
    bool offline = false;
    JavaValue saveProxy;
    JavaValue loadProxy;
};

void Notify(SocialScreen screen, const json& content) {
    std::function<void(SocialScreen, const std::string&)> listener;
    {
        std::lock_guard lock(hooksMutex);
        listener = screenListener;
    }
    // The log line is written even without a listener, so an opened screen leaves a trace then
    // too.
    engine::Log::Message(screen == SocialScreen::Achievements ? "Play Games: achievements screen"
                                                              : "Play Games: leaderboards screen");
    if (listener) listener(screen, content.dump());
}

}  // namespace

void SetSignInPrompt(SignInPrompt prompt) {
    std::lock_guard lock(hooksMutex);
    // Applies from the next sign-in; one already under way keeps the prompt it copied.
    signInPrompt = std::move(prompt);
}

void SetSocialScreenListener(std::function<void(SocialScreen, const std::string&)> listener) {
    std::lock_guard lock(hooksMutex);
    screenListener = std::move(listener);
}

void RegisterSocialStandIn(DesktopRuntime& runtime, std::filesystem::path folder,
                           std::filesystem::path achievementCatalogue) {
    // Each handler that uses it holds a share, so it lives as long as any registered handler or
    // posted job needs it.
    auto games = std::make_shared<PlayGames>(runtime, std::move(folder), std::move(achievementCatalogue));

    DesktopClass social(SocialClassName);
    social.Static("VxSocialGPGSInit", {JavaKind::String}, JavaKind::Void, [games](const auto& args) {
        games->Init(args[0].AsString());
        return JavaValue();
    });
    social.Static("VxSocialGPGSSignOut", {}, JavaKind::Void, [games](const auto&) {
        games->SignOut();
        return JavaValue();
    });
    social.Static("VxSocialGPGSGetServerAuthCode", {}, JavaKind::String, [games](const auto&) {
        auto code = games->ServerAuthCode();
        // No code becomes a null Java string, not an empty one.
        return code ? JavaValue(*code) : JavaValue::NullString();
    });
    // Single permissions are not tracked: any number from 0 up counts as granted while signed in.
    social.Static("VxSocialGPGSHasPermission", {JavaKind::Int}, JavaKind::Boolean,
                  [games](const auto& args) { return JavaValue(games->SignedIn() && args[0].AsInt() >= 0); });
    social.Static("VxSocialGPGSRequestPermission", {JavaKind::Int, kCallback}, JavaKind::Void,
                  [games](const auto& args) {
                      // Nothing is asked; the answer is whether the player is signed in and
                      // online, whatever permission was requested.
                      games->Reply(args[1], {games->Usable()});
                      return JavaValue();
                  });
    social.Static("VxSocialGPGSUnlockAchievement", {JavaKind::String, kCallback}, JavaKind::Void,
                  [games](const auto& args) {
                      bool ok = games->Unlock(args[0].AsString().value_or(""));
                      games->Reply(args[1], {ok});
                      return JavaValue();
                  });
    social.Static("VxSocialGPGSSubmitScore", {JavaKind::Long, JavaKind::String, kCallback}, JavaKind::Void,
                  [games](const auto& args) {
                      bool ok = games->SubmitOwn(args[1].AsString().value_or(""), args[0].AsLong());
                      games->Reply(args[2], {ok});
                      return JavaValue();
                  });
    social.Static("VxSocialGPGSLoadAchievements", {kCallback}, JavaKind::Void, [games](const auto& args) {
        // Empty text says the service is not usable, while an empty catalogue gives "[]".
        games->Reply(args[0], {JavaValue(games->Usable() ? games->Achievements().dump() : std::string())});
        return JavaValue();
    });
    social.Static(
        "VxSocialGPGSLoadScores", {JavaKind::String, JavaKind::Int, JavaKind::Int, JavaKind::Int, kCallback},
        JavaKind::Void, [games](const auto& args) {
            // After the board come type, span and rows, all plain ints, so a swapped pair would
            // compile and only show in the results.
            games->Reply(args[4], {JavaValue(games->Page(args[0].AsString().value_or(""), args[1].AsInt(),
                                                         args[2].AsInt(), args[3].AsInt()))});
            return JavaValue();
        });
    social.Static("VxSocialGPGSShowAchievementsUI", {}, JavaKind::Void, [games](const auto&) {
        Notify(SocialScreen::Achievements, games->Achievements());
        return JavaValue();
    });
    social.Static("VxSocialGPGSShowLeaderboardUI", {}, JavaKind::Void, [games](const auto&) {
        Notify(SocialScreen::Leaderboards, games->Boards());
        return JavaValue();
    });
    social.Static("VxSocialGPGSDesktopSetOffline", {JavaKind::Boolean}, JavaKind::Void,
                  [games](const auto& args) {
                      games->SetOffline(args[0].AsBool());
                      return JavaValue();
                  });
    social.Static("VxSocialGPGSDesktopAddScore",
                  {JavaKind::String, JavaKind::String, JavaKind::Long, JavaKind::Long}, JavaKind::Void,
                  [games](const auto& args) {
                      // The caller supplies player and timestamp, so a test can place a score in
                      // or out of the day and week spans. It works signed out and offline as well.
                      games->Submit(args[0].AsString().value_or(""), args[1].AsString().value_or(""),
                                    args[2].AsLong(), args[3].AsLong());
                      return JavaValue();
                  });
    social.Static("VxSocialGPGSDesktopFlush", {}, JavaKind::Void, [games](const auto&) {
        games->runtime.Worker().WaitIdle();
        return JavaValue();
    });
    runtime.Register(std::move(social));

    DesktopClass user(LocalUserClassName);
    user.Static("VxLocalUserGPGSIsAuthenticated", {}, JavaKind::Boolean,
                [games](const auto&) { return JavaValue(games->SignedIn()); });
    user.Static("VxLocalUserGPGSIsUnderage", {}, JavaKind::Boolean,
                [](const auto&) { return JavaValue(false); });
    user.Static("VxLocalUserGPGSAuthenticate", {kCallback}, JavaKind::Void, [games](const auto& args) {
        // The answer comes later, from the plug-in's thread, as on the device.
        auto proxy = args[0];
        // The job holds its own share of the object and its own copy of the proxy, so both last
        // until it has run.
        games->runtime.Worker().Post([games, proxy] { games->Authenticate(proxy); });
        return JavaValue();
    });
    // Signed out gives an empty string here, not null.
    user.Static("VxLocalUserGPGSGetCurrentPlayerJSON", {}, JavaKind::String,
                [games](const auto&) { return JavaValue(games->PlayerJson()); });
    runtime.Register(std::move(user));

    DesktopClass saved(SavedGamesClassName);
    // Needs no setup: the shared object is ready once registered.
    saved.Static("VxSavedGamesGPGSInit", {}, JavaKind::Void, [](const auto&) { return JavaValue(); });
    saved.Static("VxSavedGamesGPGSSetCallbacks", {kCallback, kCallback}, JavaKind::Void,
                 [games](const auto& args) {
                     // The save callback comes first and the load callback second; both have the
                     // same type, so the order is not checked by the compiler. A later call
                     // replaces both.
                     games->SetSavedGameCallbacks(args[0], args[1]);
                     return JavaValue();
                 });
    saved.Static("VxSavedGamesGPGSLoadGameProgress", {}, JavaKind::Void, [games](const auto&) {
        games->LoadSavedGame();
        return JavaValue();
    });
    saved.Static("VxSavedGamesGPGSSaveGameProgress", {JavaKind::String}, JavaKind::Void,
                 [games](const auto& args) {
                     games->SaveSavedGame(args[0].AsString().value_or(""));
                     return JavaValue();
                 });
    saved.Static("VxSavedGamesGPGSDeleteGameProgress", {}, JavaKind::Void, [games](const auto&) {
        games->DeleteSavedGame();
        return JavaValue();
    });
    runtime.Register(std::move(saved));
}

}  // namespace vxkit
