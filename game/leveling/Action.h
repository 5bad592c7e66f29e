#pragma once
// The kind of a task. Its value indexes per-task tables (tool templates, task pictures).

#include <cstdint>
#include <string>

namespace Molaris {

enum class Action : std::int32_t { None = 0, Clean = 1, Cutting = 2, Fill = 3, Pull = 4 };

// Whether the value is one of the named actions (level data read from files may hold any integer).
constexpr bool IsDefined(Action action) {
    const auto value = static_cast<std::int32_t>(action);
    return value >= static_cast<std::int32_t>(Action::None) &&
           value <= static_cast<std::int32_t>(Action::Pull);
}

// The action's name ("None", "Clean", "Cutting", "Fill", "Pull"); an undefined value gives its number.
std::string ToString(Action action);

}  // namespace Molaris
