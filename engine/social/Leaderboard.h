#pragma once
// One score of one player on a leaderboard, and a leaderboard with the page of scores last loaded.
// A leaderboard may be filled on another thread than the one reading it: implementations hand out copies.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/social/SocialTypes.h"

namespace engine::social {

class IScore {
public:
    virtual ~IScore() = default;
    virtual std::string leaderboardID() const = 0;
    virtual void setLeaderboardID(std::string value) = 0;
    virtual std::int64_t value() const = 0;
    virtual void setValue(std::int64_t value) = 0;
    virtual DateTime date() const = 0;
    virtual std::string formattedValue() const = 0;
    virtual std::string userID() const = 0;
    virtual int rank() const = 0;
    virtual void ReportScore(std::function<void(bool)> callback) = 0;
};

using ScoreList = std::vector<std::shared_ptr<IScore>>;

class ILeaderboard {
public:
    virtual ~ILeaderboard() = default;
    virtual std::string id() const = 0;
    virtual void setId(std::string value) = 0;
    virtual UserScope userScope() const = 0;
    virtual void setUserScope(UserScope value) = 0;
    virtual Range range() const = 0;
    virtual void setRange(Range value) = 0;
    virtual TimeScope timeScope() const = 0;
    virtual void setTimeScope(TimeScope value) = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIDs) = 0;
    virtual void LoadScores(std::function<void(bool)> callback) = 0;
    virtual bool loading() const = 0;
    /// The local player's score of the last load; empty when none.
    virtual std::shared_ptr<IScore> localUserScore() const = 0;
    virtual std::uint32_t maxRange() const = 0;
    /// The last page loaded; nullopt before any.
    virtual std::optional<ScoreList> scores() const = 0;
    virtual std::string title() const = 0;
};

}  // namespace engine::social
