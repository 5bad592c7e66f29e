#pragma once
// The level table: the levels in play order, loaded from a data asset that names each level's resource, and
// the choice of the level to play for a stored level number.
//
// JSON form ("Levels.json"):  { "levels": ["Levels/Level01", "Levels/Level02"] }
//
// Loading checks every level (LevelData::FindFaults) and refuses a table with a level that cannot be
// finished, and a table with no level, naming the .json file to mend and the fault. Picking never fails: a
// negative number (put into the preferences from outside) picks by its non-negative remainder, and an empty
// table (made by code) picks none with a logged error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ScriptableObject.h"
#include "game/leveling/LevelData.h"

namespace Molaris::Leveling {

class LevelTable : public engine::ScriptableObject {
public:
    // The levels' resource names, as the asset lists them (its "levels" member).
    std::vector<std::string> levelNames;
    // The levels, in table order; filled by Load from `levelNames`.
    std::vector<std::shared_ptr<LevelData>> levels;

    const std::vector<std::shared_ptr<LevelData>>& Levels() const { return levels; }

    // Loads the table resource `name` and the levels it names (always load the table through here: the
    // engine's loader alone fills only `levelNames`). Throws FormatException, naming the .json file, when the
    // table or a level is missing or malformed, the table lists no level, or a level cannot be finished in a
    // scene of `toothCount` teeth (tooth indexes are checked against it only when it is given).
    static std::shared_ptr<LevelTable> Load(std::string_view name,
                                            std::optional<std::size_t> toothCount = std::nullopt);

    // Checks levels made by code as Load checks the loaded ones; `source` names the table in messages.
    static void Validate(std::span<const std::shared_ptr<LevelData>> levels, std::string_view source,
                         std::optional<std::size_t> toothCount = std::nullopt);

    // The file a resource name stands for in the built-in resources: "<root>/<name>.json".
    static std::string JsonFileOf(std::string_view name);

    // The position in a table of `count` levels for the stored level number: its non-negative remainder, so
    // the table starts again after its last level and a negative number still picks a level. None when the
    // table is empty.
    static std::optional<std::size_t> LevelIndex(std::int32_t levelNumber, std::size_t count);

    // The level to play for the stored level number, or none (with a logged error) when the table is empty or
    // the chosen entry is empty.
    static std::shared_ptr<LevelData> PickLevel(std::span<const std::shared_ptr<LevelData>> levels,
                                                std::int32_t levelNumber);
    std::shared_ptr<LevelData> PickLevel(std::int32_t levelNumber) const {
        return PickLevel(levels, levelNumber);
    }

    template <class V>
    void VisitFields(V& v) {
        v("levels", levelNames);
    }
};

}  // namespace Molaris::Leveling
