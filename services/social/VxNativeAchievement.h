#pragma once
// One achievement as the plug-in lists it ("VxSocialGPGSLoadAchievements"): the members of this record in a
// JSON array, numbers and enumerations as JSON numbers, the time in milliseconds since the UTC epoch.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"
#include "services/social/VxSocialEnums.h"

struct VxNativeAchievement {
    std::string id;
    std::string name;
    std::string description;
    std::int64_t xpValue = 0;
    VxAchievementState state = VxAchievementState::Unlocked;
    VxAchievementType type = VxAchievementType::Standart;
    std::int64_t lastUpdatedTimestamp = 0;
    std::int32_t currentSteps = 0;
    std::int32_t totalSteps = 0;
    std::string revealedImageUri;
    std::string unlockedImageUri;

    /// The UTC epoch plus lastUpdatedTimestamp.
    engine::DateTime LastReportedDate() const;
    std::string ToString() const;

    /// The list from the plug-in's text; nullopt when it is not an array of such objects, or when a time
    /// lies outside the date-time range (never throws).
    static std::optional<std::vector<VxNativeAchievement>> ListFromJson(std::string_view text);
};
