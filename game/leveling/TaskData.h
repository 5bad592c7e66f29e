#pragma once
// One task of a level: its action and the number of teeth that need it when the level starts. Built by the
// level run, one entry per task in task order, for the tool box and the task strip.

#include <cstdint>

#include "game/leveling/Action.h"

namespace Molaris {

struct TaskData {
    Action action = Action::None;
    std::int32_t count = 0;

    template <class V>
    void VisitFields(V& v) {
        v("action", action);
        v("count", count);
    }

    bool operator==(const TaskData&) const = default;
};

}  // namespace Molaris
