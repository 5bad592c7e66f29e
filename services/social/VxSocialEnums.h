#pragma once
// The Play Games enumerations that cross the plug-in as 32-bit integers.

#include <cstdint>
#include <string_view>

enum class VxGooglePermission : std::int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };

// Which entries a score page holds: only the local player's, a page around them, or the top page.
enum class VxLeaderboardType : std::int32_t { CurrentPlayer = 0, Centered = 1, Top = 2 };

enum class VxLeaderboardTimeSpan : std::int32_t { Daily = 0, Weekly = 1, AllTime = 2 };

enum class VxAchievementState : std::int32_t { Unlocked = 0, Revealed = 1, Hidden = 2 };

enum class VxAchievementType : std::int32_t { Standart = 0, Incremental = 1 };

std::string_view ToString(VxAchievementState state);
std::string_view ToString(VxAchievementType type);
