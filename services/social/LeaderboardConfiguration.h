#pragma once
// What a score page asks for when the caller names only the board: which entries, which time span, how many.

#include <cstdint>

#include "engine/social/SocialTypes.h"
#include "services/social/VxSocialEnums.h"

struct LeaderboardConfiguration {
    VxLeaderboardType leaderboardType = VxLeaderboardType::CurrentPlayer;
    engine::social::TimeScope timeScope = engine::social::TimeScope::AllTime;
    std::int32_t rowCount = 25;

    bool operator==(const LeaderboardConfiguration&) const = default;
};
