#pragma once
// The engine's generic social platform: sign-in, achievements and leaderboards behind one interface, with
// one active implementation per process (Social::Active). A platform service registers itself when it is
// activated; until then there is none. The active platform may be read from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/Achievement.h"
#include "engine/social/Leaderboard.h"
#include "engine/social/UserProfile.h"

namespace engine::social {

// nullopt: no answer ("no list"), as distinct from an empty list.
using AchievementList = std::optional<std::vector<std::shared_ptr<IAchievement>>>;
using AchievementDescriptionList = std::optional<std::vector<std::shared_ptr<IAchievementDescription>>>;
using ScoresCallback = std::function<void(std::optional<ScoreList>)>;

class ISocialPlatform {
public:
    virtual ~ISocialPlatform() = default;
    virtual std::shared_ptr<ILocalUser> localUser() = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIDs,
                           std::function<void(std::vector<std::shared_ptr<IUserProfile>>)> callback) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress,
                                std::function<void(bool)> callback) = 0;
    virtual void LoadAchievementDescriptions(std::function<void(AchievementDescriptionList)> callback) = 0;
    virtual void LoadAchievements(std::function<void(AchievementList)> callback) = 0;
    virtual std::shared_ptr<IAchievement> CreateAchievement() = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board,
                             std::function<void(bool)> callback) = 0;
    virtual void LoadScores(const std::string& leaderboardID, ScoresCallback callback) = 0;
    virtual std::shared_ptr<ILeaderboard> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void Authenticate(ILocalUser& user, std::function<void(bool, std::string)> callback) = 0;
    virtual void LoadFriends(ILocalUser& user, std::function<void(bool)> callback) = 0;
    virtual void LoadScores(ILeaderboard& board, std::function<void(bool)> callback) = 0;
    virtual bool GetLoading(const ILeaderboard& board) = 0;
};

class Social {
public:
    /// The platform the generic social calls reach; empty until one is activated.
    static std::shared_ptr<ISocialPlatform> Active();
    static void SetActive(std::shared_ptr<ISocialPlatform> platform);
};

}  // namespace engine::social
