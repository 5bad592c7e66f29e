/*
 * Names an action for labels and messages; the switch has no default, so an undefined value such
 * as 7 falls through and becomes "7".
 */
#include "game/leveling/Action.h"

namespace Molaris {

std::string ToString(Action action) {
    switch (action) {
        case Action::None:
            return "None";
        case Action::Clean:
            return "Clean";
        case Action::Cutting:
            return "Cutting";
        case Action::Fill:
            return "Fill";
        case Action::Pull:
            return "Pull";
    }
    return std::to_string(static_cast<std::int32_t>(action));
}

}  // namespace Molaris
