#pragma once
// One leaderboard entry as the plug-in gives it ("VxSocialGPGSLoadScores"): one JSON object for the local
// player's entry, an array of them for a page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

struct VxNativeScore {
    std::int64_t score = 0;
    std::int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    std::int64_t rank = 0;

    /// The UTC epoch plus timestampMillis.
    engine::DateTime Date() const;
    std::string ToString() const;

    /// One entry; nullopt when the text is not such an object (never throws).
    static std::optional<VxNativeScore> FromJson(std::string_view text);
    /// A page; nullopt when the text is not an array of such objects (never throws).
    static std::optional<std::vector<VxNativeScore>> ListFromJson(std::string_view text);
};
