/*
 * Assembles the objects a player aims with and sees through, and hands back pointers to the parts.
 * Rig and camera hang from separate pivots that share one position and one start yaw, so the view
 * begins behind the tool and looks the same way. ToolMove is the link between the halves: it reads
 * the input, knows the tool box, and is what the camera follower is given. The rig therefore has
 * to be built before the camera.
 */
#include "content/tools/ToolRigBuilder.h"

#include "content/materials/Materials.h"
#include "content/tools/ToolParts.h"
#include "content/tools/ToolTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Molaris::Content {

namespace {
const engine::Vector3 StartYaw(0.0f, 180.0f, 0.0f);
}

ToolRig BuildToolRig(const ToolRigSettings& settings) {
    // Wire everything before any Awake runs: the rig and the marker subscribe to the tool box there.
    engine::Runtime::BuildScope scope;
    ToolRig rig;
    rig.root = engine::GameObject::Create("ToolRig");
    rig.root->GetTransform()->SetPosition(settings.pivot);
    rig.root->GetTransform()->SetEulerAngles(StartYaw);
    // An input passed in the settings is used as it is; a new one is added to the rig only for
    // null.
    rig.input = settings.input ? settings.input : rig.root->AddComponent<InputWrapper>();
    rig.toolMove = rig.root->AddComponent<ToolMove>();
    rig.toolMove->input = rig.input;

    // The offset is local to the turned rig: with the pivot at the origin and a reach of 0.9, (0,
    // 0, -0.9) under yaw 180 lands at world (0, 0, 0.9).
    engine::GameObject* box =
        AddPoint(nullptr, rig.root, "ToolBox", engine::Vector3(0, 0, -settings.toolReach));
    rig.toolBox = box->AddComponent<ToolBox>();
    rig.toolBox->toolTemplates =
        settings.toolTemplates.empty() ? CreateToolTemplates() : settings.toolTemplates;
    rig.toolMove->toolBox = rig.toolBox;

    // The marker has no parent, so turning the rig does not carry it along.
    engine::GameObject* marker =
        AddPart(nullptr, nullptr, "AimMarker", engine::Primitives::Sphere(0.025f, 16, 10),
                ColoredMaterial("AimMarker", engine::Color(1.0f, 0.25f, 0.2f, 1.0f)), settings.pivot);
    rig.toolAim = marker->AddComponent<ToolAim>();
    rig.toolAim->toolBox = rig.toolBox;
    rig.toolAim->aimRenderer = marker->GetComponent<engine::MeshRenderer>();
    rig.toolAim->distanceFromTool = settings.aimDistance;
    return rig;
}

CameraToolFollower* BuildCameraFollower(ToolMove* rig, const ToolRigSettings& settings) {
    engine::Runtime::BuildScope scope;
    engine::GameObject* pivot = engine::GameObject::Create("CameraPivot");
    pivot->GetTransform()->SetPosition(settings.pivot);
    pivot->GetTransform()->SetEulerAngles(StartYaw);
    auto* follower = pivot->AddComponent<CameraToolFollower>();
    follower->toolMove = rig;

    engine::GameObject* cameraObject = AddPoint(
        nullptr, pivot, "Main Camera", engine::Vector3(0, settings.cameraHeight, -settings.cameraDistance));
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(settings.fieldOfView);
    cameraObject->AddComponent<CameraFit>()->referenceFieldOfView = settings.fieldOfView;
    camera->SetNearClipPlane(0.05f);
    // This has to follow the placement, since the tilt depends on it: 0.25 up and 2.2 away gives
    // about 6.5 degrees down.
    camera->SetFarClipPlane(50.0f);
    // Looks at the pivot: along the pivot's forward, tipped down to the pivot's height.
    cameraObject->GetTransform()->LookAt(settings.pivot);
    return follower;
}

ToolRig BuildToolRigWithCamera(const ToolRigSettings& settings) {
    ToolRig rig = BuildToolRig(settings);
    rig.cameraFollower = BuildCameraFollower(rig.toolMove, settings);
    // The camera sits on a child of the follower's object, hence the search through children.
    rig.camera = rig.cameraFollower->GetComponentInChildren<engine::Camera>(true);
    return rig;
}

}  // namespace Molaris::Content
