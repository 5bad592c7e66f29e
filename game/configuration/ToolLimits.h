#pragma once
// The movement limits of the tool rig while one kind of tool is current.

#include "engine/math/Vector2.h"
#include "game/tools/ToolType.h"

namespace Molaris::Configuration {

struct ToolLimits {
    ToolType type = ToolType::Cleaner;
    engine::Vector2 toolAngleLimits;     // yaw range (lower x, upper y), degrees
    engine::Vector2 toolVerticalLimits;  // height range (lower x, upper y), world units

    ToolType Type() const { return type; }
    engine::Vector2 ToolAngleLimits() const { return toolAngleLimits; }
    engine::Vector2 ToolVerticalLimits() const { return toolVerticalLimits; }

    template <class V>
    void VisitFields(V& v) {
        v("type", type);
        v("toolAngleLimits", toolAngleLimits);
        v("toolVerticalLimits", toolVerticalLimits);
    }
};

}  // namespace Molaris::Configuration
