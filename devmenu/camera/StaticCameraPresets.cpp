/*
 * Save reads the camera's pose into a preset, settles its alias, appends it to the shared storage
 * and only then raises the event, so listeners find it in the list.
 */
#include "devmenu/camera/StaticCameraPresets.h"

#include "devmenu/camera/StaticCameraPresetsStorage.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace DevMenu {

void StaticCameraPresets::Save() {
    auto* camera = GetComponent<engine::Camera>();
    // Without a camera nothing is stored and no event is raised.
    if (!camera) return;
    CameraPreset preset;
    preset.position = camera->GetTransform()->Position();
    preset.rotation = camera->GetTransform()->EulerAngles();
    preset.isOrthographic = camera->Orthographic();
    preset.cameraSize = camera->Orthographic() ? camera->OrthographicSize() : camera->FieldOfView();
    preset.alias = MakeUniqueNonEmptyAlias(aliasEditor);
    StaticCameraPresetsStorage::Instance()->EditableCameraPresets().push_back(std::move(preset));
    presetSaved.Raise();
}

std::string StaticCameraPresets::MakeUniqueNonEmptyAlias(const std::string& alias) {
    // Empty aliases may repeat, since such presets are shown by number.
    if (alias.empty()) return alias;
    std::string candidate = alias;
    for (const CameraPreset& preset : StaticCameraPresetsStorage::Instance()->CameraPresets()) {
        if (preset.alias != candidate) continue;
        const char last = preset.alias.back();
        // With "Cam3" typed and stored, the last character 3 gives 4, so the candidate becomes
        // "Cam3 4".
        const int suffix = last >= '0' && last <= '9' ? (last - '0') + 1 : 1;
        candidate = alias + " " + std::to_string(suffix);
    }
    return candidate;
}

}  // namespace DevMenu
