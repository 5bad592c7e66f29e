#pragma once
// The camera tool of the developer menu: lists the scene's cameras, changes the chosen one's size (its
// orthographic size or field of view) and pushes it along its view direction, and puts it into a saved
// preset. The distance is always measured from where the camera stood when it was chosen.
//
// Choosing a camera sets the sliders without notifying them, so choosing alone changes nothing. Apply
// before the preset dropdown was touched applies the entry the dropdown shows; with no presets it does
// nothing. A listed camera destroyed later is skipped. Saved-preset handlers are held per listed camera
// and replaced on re-listing, so each camera's handler is attached once.

#include <vector>

#include "devmenu/camera/StaticCameraPresets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace DevMenu {

class UICameraUtilsWidget final : public engine::Behaviour {
public:
    static constexpr const char* kUnnamedPreset = "Preset #{0}";

    void Init();

    void OnEnumerateCamerasClick();
    void OnCameraChanged(int index);
    void OnCameraSizeChanged(float value);
    void OnCameraDistanceChanged(float value);
    void OnPresetChanged(int index) { selectedPreset = index; }
    void OnApplyPreset();
    void OnPresetSaved();

    engine::Camera* SelectedCamera() const;
    // Raised when a camera is chosen: from then on the tool drives it (hosts pause whatever else moves it).
    engine::EventSource<engine::Camera*> CameraChosen() { return cameraChosen; }
    int SelectedPreset() const { return selectedPreset; }

    engine::Ref<engine::Dropdown> cameraDropdown;
    engine::Ref<engine::Button> enumerateCamerasButton;
    engine::Ref<engine::Dropdown> presetsDropdown;
    engine::Ref<engine::Button> applyPresetButton;
    engine::Ref<engine::Slider> cameraSizeSlider;
    engine::Ref<engine::Slider> cameraDistanceSlider;
    engine::Ref<engine::Text> cameraSizeLabel;
    engine::Ref<engine::Text> cameraDistanceLabel;

private:
    void EnumerateCameraPresets();
    void ShowCameraControls(bool shown);
    void UpdatePresetControls();

    std::vector<engine::Ref<engine::Camera>> cameras;
    std::vector<engine::ScopedConnection> savedHandlers;
    int selectedCamera = -1;
    int selectedPreset = -1;
    engine::Vector3 originalPosition;
    engine::Event<engine::Camera*> cameraChosen;
};

}  // namespace DevMenu
