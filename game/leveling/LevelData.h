#pragma once
// One level of the level table (a data asset): the level's tasks in the order the player does them, and the
// work it asks of each tooth that has any.
//
// JSON form ("Levels/Level01.json"; actions are their integer values, Clean 1, Cutting 2, Fill 3, Pull 4):
//   { "tasksOrder": [1, 3], "tooths": [ { "index": 2, "tasksForThisTooth": [1, 3] } ] }

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ScriptableObject.h"
#include "game/leveling/Action.h"
#include "game/leveling/ToothData.h"

namespace Molaris::Leveling {

class LevelData : public engine::ScriptableObject {
public:
    std::vector<Action> tasksOrder;
    std::vector<ToothData> tooths;

    const std::vector<Action>& TasksOrder() const { return tasksOrder; }
    const std::vector<ToothData>& Tooths() const { return tooths; }

    // The first entry of `tooths` whose index is `index`, or none. The pointer lives as long as this level
    // and its `tooths` are not changed.
    const ToothData* GetToothData(std::int32_t index) const;

    // What makes this level impossible to play to its end, or a trivial level nobody meant, one sentence per
    // fault; empty when it is sound. Faults: an action value that names no action; a tooth that lists Clean
    // after another problem (the earlier problem keeps the dirt hidden, so it can never be cleaned); a tooth
    // that lists one kind of problem twice (a tooth has one problem of each kind, so the second entry could
    // never be done); a tooth index below 0 or, when the scene's `toothCount` is given, not below it (that
    // work would silently vanish); a tooth action that no task of `tasksOrder` asks for (the tooth would stay
    // untreated), and a task that no tooth needs (it would be over before it starts).
    std::vector<std::string> FindFaults(std::optional<std::size_t> toothCount = std::nullopt) const;
    // Throws FormatException "<source>: the level cannot be finished: <fault>; <fault>…" when FindFaults
    // finds any.
    void Validate(std::string_view source, std::optional<std::size_t> toothCount = std::nullopt) const;

    template <class V>
    void VisitFields(V& v) {
        v("tasksOrder", tasksOrder);
        v("tooths", tooths);
    }
};

}  // namespace Molaris::Leveling
