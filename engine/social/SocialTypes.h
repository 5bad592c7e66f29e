#pragma once
// The value types of the engine's social-platform interfaces: a user's presence, a leaderboard's time span
// and player filter, and a page range. Numbered as the platforms that implement them number them.

#include <cstdint>

namespace engine::social {

enum class UserState : std::int32_t {
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4
};

enum class TimeScope : std::int32_t { Today = 0, Week = 1, AllTime = 2 };

enum class UserScope : std::int32_t { Global = 0, FriendsOnly = 1 };

// Rows `from` (1-based) to `from + count - 1` of a leaderboard.
struct Range {
    std::int32_t from = 0;
    std::int32_t count = 0;
};

}  // namespace engine::social
