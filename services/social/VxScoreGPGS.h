/*
 * Holds one leaderboard score behind the engine's IScore interface. It is either filled from a
 * native entry or created empty and given a leaderboard and a value before ReportScore.
 */
#pragma once
// One entry of a Play Games leaderboard, or a score to submit (leaderboardID and value).

#include <cstdint>

#include "engine/social/Leaderboard.h"
#include "services/social/VxNativeScore.h"

class VxScoreGPGS : public engine::social::IScore {
public:
    VxScoreGPGS() = default;
    VxScoreGPGS(std::string leaderboardID, const VxNativeScore& native);

    std::string leaderboardID() const override { return _leaderboardID; }
    void setLeaderboardID(std::string value) override { _leaderboardID = std::move(value); }
    std::int64_t value() const override { return _value; }
    // Changes the number alone: the formatted text, date and rank keep what the native entry gave.
    void setValue(std::int64_t value) override { _value = value; }
    engine::DateTime date() const override { return _date; }
    std::string formattedValue() const override { return _formattedValue; }
    std::string userID() const override { return _userID; }
    int rank() const override { return _rank; }
    /// Submits value to leaderboardID through VxSocialGPGS.
    void ReportScore(std::function<void(bool)> callback) override;

private:
    std::string _leaderboardID;
    std::int64_t _value = 0;
    engine::DateTime _date;
    // The plug-in's own display text, not derived from the value; empty in a score created here.
    std::string _formattedValue;
    std::string _userID;
    std::int32_t _rank = 0;
};
