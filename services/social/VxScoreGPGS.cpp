/*
 * Builds a score from a native entry, converting its time to a date once and narrowing its rank to
 * 32 bits, and hands submission to the shared VxSocialGPGS instance.
 */
#include "services/social/VxScoreGPGS.h"

#include "services/social/VxSocialGPGS.h"

VxScoreGPGS::VxScoreGPGS(std::string leaderboardID, const VxNativeScore& native)
    : _leaderboardID(std::move(leaderboardID)),
      _value(native.score),
      _date(native.Date()),
      _formattedValue(native.displayScore),
      _userID(native.playerId),
      _rank(static_cast<std::int32_t>(native.rank)) {}

void VxScoreGPGS::ReportScore(std::function<void(bool)> callback) {
    VxSocialGPGS::Instance()->ReportScore(_value, _leaderboardID, std::move(callback));
}
