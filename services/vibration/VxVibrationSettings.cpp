/*
 * Holds the default presets and looks them up by kind through a map built once from the list.
 * Changes to the list after the first lookup do not reach the map.
 */
#include "services/vibration/VxVibrationSettings.h"

VxVibrationSettings::VxVibrationSettings() : vibrationSettingsList(DefaultPresetList()) {}

// Written by hand because a once-flag cannot be copied. The flag and map start fresh, so the copy
// builds its map from its own list.
VxVibrationSettings::VxVibrationSettings(const VxVibrationSettings& other)
    : ScriptableSingleton<VxVibrationSettings>(other),
      isVibrationOn(other.isVibrationOn),
      vibrationSettingsList(other.vibrationSettingsList) {}

std::vector<AndroidVibrationPreset> VxVibrationSettings::DefaultPresetList() {
    using T = VibrationType;
    // Columns are kind, milliseconds, amplitude, lowAmplitude and disabled: ImpactHeavy plays 35
    // ms at 200.
    return {
        {T::Pop, 15, 10, true, false},
        {T::Peek, 15, 10, true, false},
        {T::NotificationError, 15, 20, true, false},
        {T::NotificationSuccess, 15, 20, true, false},
        {T::NotificationWarning, 15, 20, true, false},
        {T::ImpactLight, 10, 25, true, false},
        {T::ImpactMedium, 15, 100, false, false},
        {T::ImpactHeavy, 35, 200, false, false},
        {T::Selection, 15, 15, true, false},
        {T::Failed, 150, 70, false, false},
        {T::Cancel, 50, 70, false, false},
        {T::TryAgain, 150, 50, false, false},
        {T::Standard, 150, 50, false, false},
        {T::Alert, 150, 50, false, false},
    };
}

const std::map<VibrationType, AndroidVibrationPreset>& VxVibrationSettings::DefaultAndroidPresets() const {
    // A concurrent first caller waits here until the map is complete, so later reads need no lock.
    std::call_once(presetsBuilt, [this] {
        for (const auto& preset : vibrationSettingsList) defaultAndroidPresets[preset.type] = preset;
    });
    return defaultAndroidPresets;
}

std::optional<AndroidVibrationPreset> VxVibrationSettings::GetAndroidVibrationPreset(
    VibrationType type) const {
    const auto& presets = DefaultAndroidPresets();
    auto found = presets.find(type);
    if (found == presets.end()) return std::nullopt;
    return found->second;
}
