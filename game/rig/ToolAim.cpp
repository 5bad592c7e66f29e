/*
 * Shows and places the aim marker. The tool box's Changed event switches the renderer on or off,
 * and LateUpdate moves the marker only while that renderer is enabled.
 */
#include "game/rig/ToolAim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Molaris {

bool ToolAim::IsVisible() const {
    const engine::Renderer* renderer = aimRenderer.Get();
    return renderer && renderer->Enabled();
}

void ToolAim::Awake() {
    if (ToolBox* box = toolBox.Get()) Listen(box->Changed(), &ToolAim::OnToolChanged);
}

void ToolAim::Start() {
    ToolBox* box = toolBox.Get();
    Tool* tool = box ? box->CurrentTool() : nullptr;
    // Sets the first visibility from the tool box's present state, since a tool chosen before
    // Awake began listening would not be announced again.
    OnToolChanged(tool && tool->GetGameObject()->ActiveSelf(), tool);
}

void ToolAim::OnToolChanged(bool visibility, Tool* tool) {
    if (engine::Renderer* renderer = aimRenderer.Get())
        renderer->SetEnabled(tool && visibility && tool->HasAim());
}

void ToolAim::LateUpdate() {
    if (!IsVisible()) return;
    ToolBox* box = toolBox.Get();
    Tool* tool = box ? box->CurrentTool() : nullptr;
    if (!tool) return;
    const engine::Ray ray = tool->GetRay();
    GetTransform()->SetPosition(ray.origin + ray.direction * distanceFromTool);
}

}  // namespace Molaris
