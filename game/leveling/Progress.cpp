#include "game/leveling/Progress.h"

#include <limits>

#include "foundation/prefs/CustomPlayerPrefs.h"

namespace Molaris {

std::int32_t Progress::Level() {
    return CustomPlayerPrefs::GetInt(LevelKey, 0);
}

void Progress::SetLevel(std::int32_t value) {
    CustomPlayerPrefs::SetInt(LevelKey, value, false);
}

void Progress::LevelCompleted() {
    const std::int32_t level = Level();
    SetLevel(level == std::numeric_limits<std::int32_t>::max() ? 0 : level + 1);
}

}  // namespace Molaris
