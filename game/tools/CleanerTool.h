#pragma once
// The air cleaner: blows its air effect while it touches a cleaning target. Reaches CleanRadius.
// A cleaner-class tool of the Filler kind never blows air.

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/tools/Tool.h"

namespace Molaris {

class CleanerTool : public Tool {
public:
    CleanerTool();
    CleanerTool(const CleanerTool& other) = default;

    engine::Ref<engine::ParticleSystem> toolAirFx;

    float GetRadius() override;
    void Active(bool flag) override;
    void Awake() override;
};

}  // namespace Molaris
