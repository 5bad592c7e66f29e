#pragma once
// A Play Games leaderboard and the page last loaded for it. LoadScores asks for the page (the board's type,
// time scope and maxRange rows) and, for Centered and Top pages, then for the local player's entry; an empty
// page reports false and keeps the previous scores; a missing local entry keeps the previous one.
//
// The loading flag, the page and the local entry are written on the plug-in's thread and read by the frame
// loop: each access takes the board's lock, and readers get copies of the lists taken under it.

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/social/Leaderboard.h"
#include "services/social/VxSocialEnums.h"

class VxLeaderboardGPGS : public engine::social::ILeaderboard,
                          public std::enable_shared_from_this<VxLeaderboardGPGS> {
public:
    static constexpr std::string_view DEFAULT_TITLE = "Default";
    static constexpr std::uint32_t DEFAULT_MAX_RANGE = 25;
    static constexpr VxLeaderboardType DEFAULT_LEADERBOARD_TYPE = VxLeaderboardType::CurrentPlayer;
    static constexpr engine::social::TimeScope DEFAULT_TIME_SCOPE = engine::social::TimeScope::AllTime;

    VxLeaderboardGPGS() = default;
    VxLeaderboardGPGS(VxLeaderboardType type, engine::social::TimeScope timeScope);

    VxLeaderboardType LeaderboardType() const;
    void SetLeaderboardType(VxLeaderboardType value);
    std::string id() const override;
    void setId(std::string value) override;
    engine::social::TimeScope timeScope() const override;
    void setTimeScope(engine::social::TimeScope value) override;
    std::string title() const override;
    std::uint32_t maxRange() const override;
    bool loading() const override;
    std::shared_ptr<engine::social::IScore> localUserScore() const override;
    std::optional<engine::social::ScoreList> scores() const override;

    // Not offered: NotImplementedException.
    engine::social::UserScope userScope() const override;
    void setUserScope(engine::social::UserScope value) override;
    engine::social::Range range() const override;
    void setRange(engine::social::Range value) override;
    void SetUserFilter(const std::vector<std::string>& userIDs) override;

    /// Must be owned by a shared pointer: the board stays alive until its answers have arrived.
    void LoadScores(std::function<void(bool)> callback) override;
    void LoadLocalUserScore(std::function<void(bool)> callback);

private:
    mutable std::mutex mutex;
    std::string _id;
    std::string _title{DEFAULT_TITLE};
    std::uint32_t _maxRange = DEFAULT_MAX_RANGE;
    engine::social::TimeScope _timeScope = DEFAULT_TIME_SCOPE;
    bool _loading = false;
    std::shared_ptr<engine::social::IScore> _localUserScore;
    std::optional<engine::social::ScoreList> _scores;
    VxLeaderboardType leaderboardType = DEFAULT_LEADERBOARD_TYPE;
};
