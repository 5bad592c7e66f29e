/*
 * Finds a tool's limits by linear search and computes the factor that converts screen pixels to
 * reference pixels.
 */
#include "game/configuration/InputConfig.h"

#include <algorithm>

namespace Molaris::Configuration {

const ToolLimits* InputConfig::GetToolLimits(ToolType type) const {
    for (const ToolLimits& limits : toolsLimits) {
        if (limits.type == type) return &limits;
    }
    return nullptr;
}

float InputConfig::DragScale(engine::Vector2 screen) const {
    // Written as a negated test so that NaN sides also give 1.
    if (!(referenceScreenSize.x > 0.0f && referenceScreenSize.y > 0.0f)) return 1.0f;
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    // Reference 1920x1080 on a 1080x1920 screen: max(1.78, 0.56) gives 1.78.
    return std::max(referenceScreenSize.x / screen.x, referenceScreenSize.y / screen.y);
}

}  // namespace Molaris::Configuration
