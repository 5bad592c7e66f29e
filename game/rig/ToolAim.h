#pragma once
// The aim marker: sits on the current tool's ray at a fixed distance from the tool, shown only while a tool
// with an aim is visible.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/tools/Tool.h"
#include "game/tools/ToolBox.h"

namespace Molaris {

class ToolAim : public engine::Behaviour {
public:
    ToolAim() = default;
    ToolAim(const ToolAim& other) = default;

    engine::Ref<ToolBox> toolBox;
    engine::Ref<engine::Renderer> aimRenderer;  // its enabled flag is the marker's visibility
    float distanceFromTool = 0.0f;              // world units along the tool's ray

    bool IsVisible() const;

    void Awake() override;
    void Start() override;
    // After the rig's update, so the marker sits on this frame's ray.
    void LateUpdate() override;

private:
    void OnToolChanged(bool visibility, Tool* tool);
};

}  // namespace Molaris
