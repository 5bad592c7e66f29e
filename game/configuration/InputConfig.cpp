#include "game/configuration/InputConfig.h"

namespace Molaris::Configuration {

const ToolLimits* InputConfig::GetToolLimits(ToolType type) const {
    for (const ToolLimits& limits : toolsLimits) {
        if (limits.type == type) return &limits;
    }
    return nullptr;
}

}  // namespace Molaris::Configuration
