/*
 * Turns the engine's social calls into static calls on the Java plug-in. A call with an
 * asynchronous answer wraps the caller's callback in a proxy, passes it as the last argument and
 * returns; the answer later runs the lambda, which for the loads first turns JSON into engine
 * objects. Activate comes first, as it stores the client id and starts the plug-in. The mutex
 * covers only that id and the leaderboard settings and is released before a plug-in call, so a
 * callback can use this object without deadlock.
 */
#include "services/social/VxSocialGPGS.h"

#include "engine/platform/android/JavaValue.h"
#include "foundation/debug/CustomDebug.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/bridge/VxAndroidJavaSingletone.h"
#include "services/social/ProxyArgument.h"
#include "services/social/VxAchievementGPGS.h"
#include "services/social/VxGPGSSettings.h"
#include "services/social/VxLeaderboardGPGS.h"
#include "services/social/VxNativeAchievement.h"
#include "services/social/VxNativeScore.h"
#include "services/social/VxScoreGPGS.h"

namespace {

using engine::android::JavaValue;
using engine::social::ScoreList;
using Plugin = VxAndroidJavaSingletone<VxSocialGPGS>;

// Empty or unreadable JSON gives nullopt, while a list parsed with no entries gives an empty list,
// so a caller can tell a failed load from a player without achievements.
engine::social::AchievementList AchievementsFrom(const std::string& json) {
    if (json.empty()) return std::nullopt;
    auto natives = VxNativeAchievement::ListFromJson(json);
    if (!natives) return std::nullopt;
    std::vector<std::shared_ptr<engine::social::IAchievement>> list;
    for (const auto& native : *natives) list.push_back(std::make_shared<VxAchievementGPGS>(native));
    return list;
}

// The answer's shape depends on the type asked for: CurrentPlayer is read as one score object, the
// other types as a list. Both end as a ScoreList, so a player's single score becomes a list of
// one. The board id comes from the request.
std::optional<ScoreList> ScoresFrom(const std::string& json, const std::string& board,
                                    VxLeaderboardType type) {
    if (json.empty()) return std::nullopt;
    std::vector<VxNativeScore> natives;
    if (type == VxLeaderboardType::CurrentPlayer) {
        if (auto one = VxNativeScore::FromJson(json)) natives.push_back(std::move(*one));
    } else if (auto page = VxNativeScore::ListFromJson(json)) {
        natives = std::move(*page);
    }
    ScoreList list;
    for (const auto& native : natives) list.push_back(std::make_shared<VxScoreGPGS>(board, native));
    return list;
}

}  // namespace

std::shared_ptr<VxSocialGPGS> VxSocialGPGS::Instance() {
    // The constructor is private, so make_shared cannot reach it. The static is built once even if
    // two threads make the first call together.
    static const std::shared_ptr<VxSocialGPGS> instance(new VxSocialGPGS());
    return instance;
}

std::shared_ptr<VxSocialGPGS> VxSocialGPGS::Activate() {
    CustomDebug::Log("Activate social for Android");
    auto self = Instance();
    std::string configured = VxGPGSSettings::WebClientId();
    std::optional<std::string> id;
    // An empty setting becomes nullopt, which makes IsRequestAuthCode false and reaches the
    // plug-in as a Java null instead of an empty string.
    if (!configured.empty()) id = configured;
    {
        // Stored before the platform becomes active, so code that reaches it through Social finds
        // the id in place.
        std::lock_guard lock(self->mutex);
        self->_webClientId = id;
    }
    engine::social::Social::SetActive(self);
    Plugin::CallStatic("VxSocialGPGSInit", {id ? JavaValue(*id) : JavaValue::NullString()});
    return self;
}

void VxSocialGPGS::SignOut() {
    Plugin::CallStatic("VxSocialGPGSSignOut", {});
}

std::string VxSocialGPGS::GetServerAuthCode() {
    if (!IsRequestAuthCode()) return "";
    // A null code reads as "" (the typed call maps a null string to an empty one).
    return Plugin::CallStatic<std::string>("VxSocialGPGSGetServerAuthCode", {});
}

bool VxSocialGPGS::HasPermission(VxGooglePermission permission) {
    return Plugin::CallStatic<bool>("VxSocialGPGSHasPermission", {static_cast<std::int32_t>(permission)});
}

void VxSocialGPGS::RequestPermission(VxGooglePermission permission, std::function<void(bool)> callback) {
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](bool granted) {
            // Calling an empty std::function throws, so a missing callback is tested here; the
            // request itself is sent either way.
            if (callback) callback(granted);
        },
        -1);
    Plugin::CallStatic("VxSocialGPGSRequestPermission",
                       {static_cast<std::int32_t>(permission), Boxed(proxy)});
}

// Takes the lock itself, and std::mutex is not recursive, so this must not be called with the
// mutex held.
bool VxSocialGPGS::IsRequestAuthCode() const {
    std::lock_guard lock(mutex);
    return _webClientId && !_webClientId->empty();
}

std::optional<std::string> VxSocialGPGS::webClientId() const {
    std::lock_guard lock(mutex);
    return _webClientId;
}

LeaderboardConfiguration VxSocialGPGS::LeaderboardConfig() const {
    std::lock_guard lock(mutex);
    return leaderboardConfig;
}

void VxSocialGPGS::SetLeaderboardConfig(LeaderboardConfiguration config) {
    std::lock_guard lock(mutex);
    leaderboardConfig = config;
}

std::shared_ptr<engine::social::ILocalUser> VxSocialGPGS::localUser() {
    return VxLocalUserGPGS::Instance();
}

void VxSocialGPGS::LoadUsers(
    const std::vector<std::string>&,
    std::function<void(std::vector<std::shared_ptr<engine::social::IUserProfile>>)>) {}

void VxSocialGPGS::ReportProgress(const std::string& achievementID, double progress,
                                  std::function<void(bool)> callback) {
    // The comparison is exact: 99.9 and 100.5 are both answered false at once, on the caller's
    // thread and before this method returns.
    if (progress != 100.0) {
        if (callback) callback(false);
        return;
    }
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](bool unlocked) {
            if (callback) callback(unlocked);
        },
        -1);
    Plugin::CallStatic("VxSocialGPGSUnlockAchievement", {JavaValue(achievementID), Boxed(proxy)});
}

void VxSocialGPGS::LoadAchievementDescriptions(
    std::function<void(engine::social::AchievementDescriptionList)> callback) {
    if (!callback) return;
    LoadAchievements([callback = std::move(callback)](engine::social::AchievementList list) {
        if (!list) return callback(std::nullopt);
        std::vector<std::shared_ptr<engine::social::IAchievementDescription>> descriptions;
        // AchievementsFrom puts only VxAchievementGPGS objects in the list, so the cast finds the
        // type it asks for. The descriptions share those objects instead of copying them.
        for (const auto& a : *list) descriptions.push_back(std::dynamic_pointer_cast<VxAchievementGPGS>(a));
        callback(std::move(descriptions));
    });
}

void VxSocialGPGS::LoadAchievements(std::function<void(engine::social::AchievementList)> callback) {
    if (!callback) return;
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](std::string json) { callback(AchievementsFrom(json)); }, -1);
    Plugin::CallStatic("VxSocialGPGSLoadAchievements", {Boxed(proxy)});
}

std::shared_ptr<engine::social::IAchievement> VxSocialGPGS::CreateAchievement() {
    return std::make_shared<VxAchievementGPGS>();
}

void VxSocialGPGS::ReportScore(std::int64_t score, const std::string& leaderboardId,
                               std::function<void(bool)> callback) {
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback)](bool accepted) {
            if (callback) callback(accepted);
        },
        -1);
    Plugin::CallStatic("VxSocialGPGSSubmitScore", {JavaValue(score), JavaValue(leaderboardId), Boxed(proxy)});
}

void VxSocialGPGS::LoadScores(const std::string& leaderboardID, engine::social::ScoresCallback callback) {
    // A copy taken under the lock, so type, scope and row count belong together even if
    // SetLeaderboardConfig runs meanwhile.
    auto config = LeaderboardConfig();
    LoadScores(leaderboardID, config.leaderboardType, config.timeScope, config.rowCount, std::move(callback));
}

void VxSocialGPGS::LoadScores(const std::string& leaderboardID, VxLeaderboardType leaderboardType,
                              engine::social::TimeScope timeScope, std::int32_t rowCount,
                              engine::social::ScoresCallback callback) {
    if (!callback) return;
    // The board id and type are captured by value because the answer can arrive after this call
    // has returned, when the caller's string may be gone. ScoresFrom needs the type to know how to
    // read the JSON.
    auto proxy = VxAndroidJavaCallback::ProxyCallback(
        [callback = std::move(callback), leaderboardID, leaderboardType](std::string json) {
            callback(ScoresFrom(json, leaderboardID, leaderboardType));
        },
        -1);
    // Enums travel as their integer values: Centered with the Week scope and 25 rows sends 1, 1
    // and 25 after the board id.
    Plugin::CallStatic("VxSocialGPGSLoadScores",
                       {JavaValue(leaderboardID), static_cast<std::int32_t>(leaderboardType),
                        static_cast<std::int32_t>(ToTimeSpan(timeScope)), rowCount, Boxed(proxy)});
}

std::shared_ptr<engine::social::ILeaderboard> VxSocialGPGS::CreateLeaderboard() {
    auto config = LeaderboardConfig();
    return std::make_shared<VxLeaderboardGPGS>(config.leaderboardType, config.timeScope);
}

void VxSocialGPGS::ShowAchievementsUI() {
    Plugin::CallStatic("VxSocialGPGSShowAchievementsUI", {});
}

void VxSocialGPGS::ShowLeaderboardUI() {
    Plugin::CallStatic("VxSocialGPGSShowLeaderboardUI", {});
}

void VxSocialGPGS::Authenticate(engine::social::ILocalUser&, std::function<void(bool)>) {}
void VxSocialGPGS::Authenticate(engine::social::ILocalUser&, std::function<void(bool, std::string)>) {}
void VxSocialGPGS::LoadFriends(engine::social::ILocalUser&, std::function<void(bool)>) {}
void VxSocialGPGS::IncrementAchievement(const std::string&, double, std::function<void(bool)>) {}

// The load and its loading state belong to the board, so this object keeps no record of them.
void VxSocialGPGS::LoadScores(engine::social::ILeaderboard& board, std::function<void(bool)> callback) {
    board.LoadScores(std::move(callback));
}

bool VxSocialGPGS::GetLoading(const engine::social::ILeaderboard& board) {
    return board.loading();
}

// Scopes other than Today and Week, even a value outside the enum, fall to AllTime, so there is no
// failure for callers to handle.
VxLeaderboardTimeSpan VxSocialGPGS::ToTimeSpan(engine::social::TimeScope scope) {
    switch (scope) {
        case engine::social::TimeScope::Today:
            return VxLeaderboardTimeSpan::Daily;
        case engine::social::TimeScope::Week:
            return VxLeaderboardTimeSpan::Weekly;
        default:
            return VxLeaderboardTimeSpan::AllTime;
    }
}
