#pragma once
// The player's progress: the zero-based number of the next level to play, kept in the preferences store under
// "Level". Writes do not force a save; the store reaches the device on its own schedule.

#include <cstdint>
#include <string_view>

namespace Molaris {

class Progress {
public:
    static constexpr std::string_view LevelKey = "Level";

    // The stored number, or 0 when nothing is stored. A negative number can only come from a damaged or
    // hand-edited store: it reads as 0, with a warning (once per damaged value).
    static std::int32_t Level();
    static void SetLevel(std::int32_t value);
    // Stores Level() + 1. At the largest 32-bit number the count starts again from 0 instead of overflowing.
    static void LevelCompleted();
};

}  // namespace Molaris
