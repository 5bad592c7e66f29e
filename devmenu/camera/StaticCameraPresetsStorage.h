#pragma once
// The shared list of camera presets: the built-in resource "StaticCameraPresetsStorage" (a JSON data asset),
// loaded on first use and kept for the run. Without it an empty list is used, silently; a resource of another
// type under that name is an error (InvalidCastException). The cache is reset when a runtime starts and ends.

#include <memory>
#include <vector>

#include "devmenu/camera/CameraPreset.h"
#include "engine/resources/ScriptableObject.h"

namespace DevMenu {

class StaticCameraPresetsStorage final : public engine::ScriptableObject {
public:
    static constexpr const char* kResourcePath = "StaticCameraPresetsStorage";

    static std::shared_ptr<StaticCameraPresetsStorage> Instance();

    const std::vector<CameraPreset>& CameraPresets() const { return cameraPresets; }
    std::vector<CameraPreset>& EditableCameraPresets() { return cameraPresets; }

    template <class V>
    void VisitFields(V& v) {
        v("cameraPresets", cameraPresets);
    }

private:
    std::vector<CameraPreset> cameraPresets;
};

}  // namespace DevMenu
