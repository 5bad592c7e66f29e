#pragma once
// Builds the tool rig in the active scene: the rig "ToolRig" (ToolMove, facing the start yaw 180) with the
// tool box "ToolBox" held in front of it, the aim marker "AimMarker" (ToolAim on a small lit sphere) and the
// camera pivot "CameraPivot" (CameraToolFollower) with the main camera "Main Camera" (CameraFit) looking at
// the rig's pivot from the front.
//
// With the start yaw 180 the tool box sits on the world +Z side of the pivot and the tools point along -Z,
// towards the pivot; the camera looks the same way from further out.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "game/input/InputWrapper.h"
#include "game/rig/CameraFit.h"
#include "game/rig/CameraToolFollower.h"
#include "game/rig/ToolAim.h"
#include "game/rig/ToolMove.h"
#include "game/tools/ToolBox.h"

namespace Molaris::Content {

struct ToolRigSettings {
    engine::Vector3 pivot = engine::Vector3::Zero();  // world point the rig turns about (the mouth)
    float toolReach = 0.9f;                           // distance from the pivot to the tool box
    float aimDistance = 0.6f;                         // where along the tool's ray the aim marker sits
    float cameraDistance = 2.2f;                      // camera distance from the pivot
    float cameraHeight = 0.25f;                       // camera height above the pivot
    float fieldOfView = 40.0f;  // vertical degrees on the reference screen (CameraFit widens it on narrower)
    // Indexed by Action; the procedural tools when left empty.
    std::vector<std::shared_ptr<engine::Prefab>> toolTemplates;
    // The input the rig reads; a new InputWrapper on the rig when none.
    InputWrapper* input = nullptr;
};

struct ToolRig {
    engine::GameObject* root = nullptr;
    ToolMove* toolMove = nullptr;
    ToolBox* toolBox = nullptr;
    ToolAim* toolAim = nullptr;
    InputWrapper* input = nullptr;
    CameraToolFollower* cameraFollower = nullptr;
    engine::Camera* camera = nullptr;
};

// The rig, the tool box and the aim marker, wired together.
ToolRig BuildToolRig(const ToolRigSettings& settings = {});
// The camera pivot following `rig`, with the main camera.
CameraToolFollower* BuildCameraFollower(ToolMove* rig, const ToolRigSettings& settings = {});
// Both of the above.
ToolRig BuildToolRigWithCamera(const ToolRigSettings& settings = {});

}  // namespace Molaris::Content
