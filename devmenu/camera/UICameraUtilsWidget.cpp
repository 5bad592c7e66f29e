/*
 * Lists the scene's enabled cameras, makes one of them current and lets the sliders and the apply
 * button act on it. Init must run first, since it attaches the handlers. Both a new listing and a
 * dropdown choice end in OnCameraChanged, which records the start position and fills the controls.
 * Later handlers look the camera up again through SelectedCamera, so no raw camera pointer is kept
 * between events.
 */
#include "devmenu/camera/UICameraUtilsWidget.h"

#include "devmenu/camera/StaticCameraPresetsStorage.h"
#include "devmenu/views/ControlRow.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"

namespace DevMenu {

namespace {

float SizeOf(const engine::Camera& camera) {
    return camera.Orthographic() ? camera.OrthographicSize() : camera.FieldOfView();
}

// The projection mode must already be set, as it decides which property takes the value.
void SetSize(engine::Camera& camera, float value) {
    if (camera.Orthographic()) {
        camera.SetOrthographicSize(value);
    } else {
        camera.SetFieldOfView(value);
    }
}

}  // namespace

void UICameraUtilsWidget::Init() {
    Listen(enumerateCamerasButton->onClick(), &UICameraUtilsWidget::OnEnumerateCamerasClick);
    Listen(cameraDropdown->onValueChanged(), &UICameraUtilsWidget::OnCameraChanged);
    Listen(cameraSizeSlider->onValueChanged(), &UICameraUtilsWidget::OnCameraSizeChanged);
    Listen(cameraDistanceSlider->onValueChanged(), &UICameraUtilsWidget::OnCameraDistanceChanged);
    Listen(applyPresetButton->onClick(), &UICameraUtilsWidget::OnApplyPreset);
    Listen(presetsDropdown->onValueChanged(), &UICameraUtilsWidget::OnPresetChanged);
    EnumerateCameraPresets();
    ShowCameraControls(false);
}

engine::Camera* UICameraUtilsWidget::SelectedCamera() const {
    // -1 means nothing is chosen yet, and it is tested before the cast, which would turn it into a
    // huge index. After an empty listing an old index also fails here and gives null.
    if (selectedCamera < 0 || static_cast<std::size_t>(selectedCamera) >= cameras.size()) return nullptr;
    return cameras[static_cast<std::size_t>(selectedCamera)].Get();
}

void UICameraUtilsWidget::EnumerateCameraPresets() {
    const auto& presets = StaticCameraPresetsStorage::Instance()->CameraPresets();
    // The old entries stay in the dropdown; UpdatePresetControls hides its row when there are no
    // presets.
    if (presets.empty()) return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // Numbering starts at one: an unnamed preset at index 2 is listed as "Preset #3".
        names.push_back(presets[i].alias.empty() ? "Preset #" + std::to_string(i + 1) : presets[i].alias);
    }
    presetsDropdown->ClearOptions();
    presetsDropdown->AddOptions(names);
}

void UICameraUtilsWidget::ShowCameraControls(bool shown) {
    const std::initializer_list<engine::Component*> controls = {
        presetsDropdown.Get(),      applyPresetButton.Get(), cameraSizeSlider.Get(),
        cameraDistanceSlider.Get(), cameraSizeLabel.Get(),   cameraDistanceLabel.Get()};
    for (engine::Component* control : controls) ShowControlRow(this, control, shown);
}

void UICameraUtilsWidget::UpdatePresetControls() {
    const bool any = !StaticCameraPresetsStorage::Instance()->CameraPresets().empty();
    ShowControlRow(this, presetsDropdown.Get(), any);
    ShowControlRow(this, applyPresetButton.Get(), any);
}

void UICameraUtilsWidget::OnEnumerateCamerasClick() {
    cameras.clear();
    savedHandlers.clear();
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>()) {
        if (camera->Enabled()) cameras.emplace_back(camera);
    }
    ShowControlRow(this, cameraDropdown.Get(), !cameras.empty());
    if (cameras.empty()) return;
    std::vector<std::string> names;
    for (const auto& camera : cameras) names.push_back(camera->GetGameObject()->Name());
    cameraDropdown->ClearOptions();
    cameraDropdown->AddOptions(names);
    // Set silently because OnCameraChanged(0) is called directly below; a notification would run
    // it twice.
    cameraDropdown->SetValueWithoutNotify(0);
    for (const auto& camera : cameras) {
        if (auto* presets = camera->GetComponent<StaticCameraPresets>())
            savedHandlers.emplace_back(presets->OnPresetSaved().Add([this] { OnPresetSaved(); }));
    }
    OnCameraChanged(0);
}

void UICameraUtilsWidget::OnPresetSaved() {
    EnumerateCameraPresets();
    UpdatePresetControls();
}

void UICameraUtilsWidget::OnCameraChanged(int index) {
    selectedCamera = index;
    engine::Camera* camera = SelectedCamera();
    if (!camera) return;  // destroyed since it was listed
    originalPosition = camera->GetTransform()->Position();
    ShowCameraControls(true);
    EnumerateCameraPresets();
    const float size = SizeOf(*camera);
    cameraSizeSlider->SetValueWithoutNotify(size);
    cameraSizeLabel->SetText(engine::ToString(size, "F1"));
    cameraDistanceSlider->SetValueWithoutNotify(0.0f);
    cameraDistanceLabel->SetText("0");
    // Must follow ShowCameraControls(true), which also shows the preset rows; this hides them
    // again when there are no presets.
    UpdatePresetControls();
    cameraChosen.Raise(camera);
}

void UICameraUtilsWidget::OnCameraSizeChanged(float value) {
    cameraSizeLabel->SetText(engine::ToString(value, "F1"));
    if (engine::Camera* camera = SelectedCamera()) SetSize(*camera, value);
}

void UICameraUtilsWidget::OnCameraDistanceChanged(float value) {
    cameraDistanceLabel->SetText(engine::ToString(value, "F1"));
    engine::Camera* camera = SelectedCamera();
    if (!camera) return;
    engine::Transform* t = camera->GetTransform();
    // Starts from the recorded position, not the present one, so moves don't add up: values 2 and
    // then 5 give an offset of Forward * 5, not 7.
    t->SetPosition(originalPosition + t->Forward() * value);
}

void UICameraUtilsWidget::OnApplyPreset() {
    engine::Camera* camera = SelectedCamera();
    const auto& presets = StaticCameraPresetsStorage::Instance()->CameraPresets();
    // selectedPreset is -1 until the dropdown reports a change. The bounds check below covers an
    // index left over from a longer list.
    const int index = selectedPreset >= 0 ? selectedPreset : presetsDropdown->Value();
    if (!camera || index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
    const CameraPreset& preset = presets[static_cast<std::size_t>(index)];
    // Projection comes before size because SetSize picks the property by mode. With an
    // orthographic preset of size 5, the reverse order would give a perspective camera 5 as its
    // field of view.
    camera->SetOrthographic(preset.isOrthographic);
    SetSize(*camera, preset.cameraSize);
    camera->GetTransform()->SetPosition(preset.position);
    camera->GetTransform()->SetEulerAngles(preset.rotation);
}

}  // namespace DevMenu
