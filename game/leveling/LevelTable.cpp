/*
 * Builds the list of playable levels from a table resource and picks from it by number. Load reads
 * the table, loads each named level into a separate list, passes that list through Validate and
 * only then stores it in the table. PickLevel leaves the arithmetic to LevelIndex and turns a
 * missing index, or an empty entry, into a logged error and a null pointer, which its caller has
 * to expect. A missing resource found while loading is thrown as a FormatException instead.
 */
#include "game/leveling/LevelTable.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/resources/Resources.h"
#include "foundation/debug/CustomDebug.h"

namespace Molaris::Leveling {

namespace {

constexpr std::string_view kEmptyTableMessage = "the level table is empty: there is no level to play";

}  // namespace

std::shared_ptr<LevelTable> LevelTable::Load(std::string_view name) {
    std::shared_ptr<LevelTable> table = engine::Resources::Load<LevelTable>(name);
    if (!table) {
        throw engine::FormatException(std::string(name) + ": the level table resource was not found in " +
                                      engine::Resources::Root());
    }
    // The same table asset may be loaded again (it is cached): its levels are read afresh from its names.
    std::vector<std::shared_ptr<LevelData>> levels;
    for (std::size_t i = 0; i < table->levelNames.size(); ++i) {
        const std::string& levelName = table->levelNames[i];
        // Positions count from zero, so the second name of a table "Levels" is reported as
        // "Levels: levels[1]".
        const std::string entry = std::string(name) + ": levels[" + std::to_string(i) + "]";
        if (levelName.empty()) throw engine::FormatException(entry + " names no level");
        std::shared_ptr<LevelData> level = engine::Resources::Load<LevelData>(levelName);
        if (!level) {
            throw engine::FormatException(entry + ": the level resource '" + levelName +
                                          "' was not found in " + engine::Resources::Root());
        }
        levels.push_back(std::move(level));
    }
    Validate(levels, name);
    // Assigned only after Validate has returned: an exception above leaves the levels this shared
    // table already held untouched, and a repeated load replaces the list instead of adding to it.
    table->levels = std::move(levels);
    return table;
}

void LevelTable::Validate(std::span<const std::shared_ptr<LevelData>> levels, std::string_view source) {
    if (levels.empty()) {
        CustomDebug::LogError(std::string(source) + ": " + std::string(kEmptyTableMessage));
        return;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string entry = std::string(source) + ": levels[" + std::to_string(i) + "]";
        if (!levels[i]) throw engine::FormatException(entry + " names no level");
        const std::string resource = engine::Resources::NameOf(levels[i].get());
        // A level is reported under its own resource name; when it has none, its position in the
        // table stands in.
        levels[i]->Validate(resource.empty() ? entry : resource);
    }
}

std::optional<std::size_t> LevelTable::LevelIndex(std::int32_t levelNumber, std::size_t count) {
    if (count == 0) return std::nullopt;
    const auto n = static_cast<std::int64_t>(count);
    // The sum is done in signed 64 bits, because mixing in the unsigned count would turn a
    // negative number into a huge one. With 3 levels, -1 gives -1, then 2, then 2; 3 gives 0, then
    // 3, and the last remainder brings it back to 0.
    const std::int64_t remainder = ((static_cast<std::int64_t>(levelNumber) % n) + n) % n;
    return static_cast<std::size_t>(remainder);
}

std::shared_ptr<LevelData> LevelTable::PickLevel(std::span<const std::shared_ptr<LevelData>> levels,
                                                 std::int32_t levelNumber) {
    const std::optional<std::size_t> index = LevelIndex(levelNumber, levels.size());
    if (!index) {
        CustomDebug::LogError("LevelTable: " + std::string(kEmptyTableMessage));
        return nullptr;
    }
    const std::shared_ptr<LevelData>& level = levels[*index];
    if (!level)
        CustomDebug::LogError("LevelTable: levels[" + std::to_string(*index) +
                              "] is empty: no level to play");
    return level;
}

}  // namespace Molaris::Leveling
