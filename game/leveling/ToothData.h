#pragma once
// The work one level asks of one tooth: the tooth's index in the level scene's tooth array and its actions,
// in the order they are done on it (the tooth keeps a later problem hidden until the one before it is done).

#include <cstdint>
#include <vector>

#include "game/leveling/Action.h"

namespace Molaris::Leveling {

struct ToothData {
    std::int32_t index = 0;
    std::vector<Action> tasksForThisTooth;

    template <class V>
    void VisitFields(V& v) {
        v("index", index);
        v("tasksForThisTooth", tasksForThisTooth);
    }

    bool operator==(const ToothData&) const = default;
};

}  // namespace Molaris::Leveling
