#pragma once
// Play Games through the plug-in (class com.vxkit.VxSocialGPGS.VxSocialGPGS), bound to the engine's social
// platform by Activate. One shared instance.
//
// Results come back on the plug-in's thread: callbacks run there, and the JSON answers are read there
// without throwing (an unreadable answer is "no result"). A caller's callback is optional wherever it may
// be empty; the loads without one make no plug-in call. Only a progress of exactly 100 unlocks an
// achievement. The server authorisation code is asked for only when a web client id is configured; it is
// handed to the caller and never logged.
//
// The engine interface's Authenticate, LoadFriends, LoadUsers and IncrementAchievement do nothing and never
// call back: the player signs in through VxLocalUserGPGS.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/social/SocialPlatform.h"
#include "services/social/LeaderboardConfiguration.h"
#include "services/social/VxLocalUserGPGS.h"
#include "services/social/VxSocialEnums.h"

class VxSocialGPGS : public engine::social::ISocialPlatform,
                     public std::enable_shared_from_this<VxSocialGPGS> {
public:
    static std::shared_ptr<VxSocialGPGS> Instance();
    /// Reads the web client id from the settings, becomes the active social platform and starts the plug-in.
    static std::shared_ptr<VxSocialGPGS> Activate();

    // Sign-in side.
    void SignOut();
    /// The one-time code for the game's server; "" without a web client id (no plug-in call) or when the
    /// plug-in has none.
    std::string GetServerAuthCode();
    bool HasPermission(VxGooglePermission permission);
    void RequestPermission(VxGooglePermission permission, std::function<void(bool)> callback);
    bool IsRequestAuthCode() const;
    std::optional<std::string> webClientId() const;
    LeaderboardConfiguration LeaderboardConfig() const;
    void SetLeaderboardConfig(LeaderboardConfiguration config);

    // The engine's social platform.
    std::shared_ptr<engine::social::ILocalUser> localUser() override;
    void LoadUsers(
        const std::vector<std::string>& userIDs,
        std::function<void(std::vector<std::shared_ptr<engine::social::IUserProfile>>)> callback) override;
    void ReportProgress(const std::string& achievementID, double progress,
                        std::function<void(bool)> callback) override;
    void LoadAchievementDescriptions(
        std::function<void(engine::social::AchievementDescriptionList)> callback) override;
    void LoadAchievements(std::function<void(engine::social::AchievementList)> callback) override;
    std::shared_ptr<engine::social::IAchievement> CreateAchievement() override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override;
    /// With the type, time scope and row count of LeaderboardConfig.
    void LoadScores(const std::string& leaderboardID, engine::social::ScoresCallback callback) override;
    void LoadScores(const std::string& leaderboardID, VxLeaderboardType leaderboardType,
                    engine::social::TimeScope timeScope, std::int32_t rowCount,
                    engine::social::ScoresCallback callback);
    std::shared_ptr<engine::social::ILeaderboard> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void Authenticate(engine::social::ILocalUser& user, std::function<void(bool)> callback) override;
    void Authenticate(engine::social::ILocalUser& user,
                      std::function<void(bool, std::string)> callback) override;
    void LoadFriends(engine::social::ILocalUser& user, std::function<void(bool)> callback) override;
    void LoadScores(engine::social::ILeaderboard& board, std::function<void(bool)> callback) override;
    bool GetLoading(const engine::social::ILeaderboard& board) override;
    void IncrementAchievement(const std::string& achievementID, double steps,
                              std::function<void(bool)> callback);

    /// The time span the plug-in gets for an engine time scope: today Daily, week Weekly, else AllTime.
    static VxLeaderboardTimeSpan ToTimeSpan(engine::social::TimeScope scope);

private:
    VxSocialGPGS() = default;

    mutable std::mutex mutex;
    std::optional<std::string> _webClientId;
    LeaderboardConfiguration leaderboardConfig;
};
