#pragma once
// One level of the level table (a data asset): the level's tasks in the order the player does them, and the
// work it asks of each tooth that has any.
//
// JSON form ("Levels/Level01.json"; actions are their integer values, Clean 1, Cutting 2, Fill 3, Pull 4):
//   { "tasksOrder": [1, 3], "tooths": [ { "index": 2, "tasksForThisTooth": [1, 3] } ] }

#include <cstdint>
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

    // What makes this level impossible to play to its end, one sentence per fault; empty when it is sound.
    // Faults: an action value that names no action, and a tooth that lists Clean after another problem (the
    // earlier problem keeps the dirt hidden, so it can never be cleaned). A tooth index that no tooth has is
    // not a fault: it is never looked up.
    std::vector<std::string> FindFaults() const;
    // Throws FormatException "<source>: <fault>; <fault>…" when FindFaults finds any.
    void Validate(std::string_view source) const;

    template <class V>
    void VisitFields(V& v) {
        v("tasksOrder", tasksOrder);
        v("tooths", tooths);
    }
};

}  // namespace Molaris::Leveling
