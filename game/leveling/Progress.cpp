/*
 * Reads and advances the stored level number. LevelCompleted goes through Level, so a negative
 * stored value counts as 0 and is replaced by 1 when a level is completed.
 */
#include "game/leveling/Progress.h"

#include <limits>
#include <optional>
#include <string>

#include "foundation/debug/CustomDebug.h"
#include "foundation/prefs/CustomPlayerPrefs.h"

namespace Molaris {

namespace {
// The damaged value last warned about, so that a menu reading it again says nothing new.
std::optional<std::int32_t> warnedValue;
}  // namespace

std::int32_t Progress::Level() {
    const std::int32_t stored = CustomPlayerPrefs::GetInt(LevelKey, 0);
    if (stored >= 0) return stored;
    // An unset optional differs from every number, so the first damaged value warns. Only the
    // latest one is remembered: -5, -7, -5 warns three times, -5, -5 once.
    if (warnedValue != stored) {
        warnedValue = stored;
        CustomDebug::LogWarning("Preferences value \"" + std::string(LevelKey) + "\" holds " +
                                std::to_string(stored) + ", which is no level number; playing from level 0");
    }
    return 0;
}

void Progress::SetLevel(std::int32_t value) {
    CustomPlayerPrefs::SetInt(LevelKey, value, false);
}

void Progress::LevelCompleted() {
    const std::int32_t level = Level();
    SetLevel(level == std::numeric_limits<std::int32_t>::max() ? 0 : level + 1);
}

}  // namespace Molaris
