#pragma once
// The project's vibration settings asset: the master switch and the Android presets as edited in the asset.
//
// The map from kind to preset is built from the list once, on first need, under a once-flag: a plug-in
// callback may play an effect from its own thread while the frame loop plays another. Later entries of one
// kind replace earlier ones. The list is read-only once the map is built.

#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/singleton/ScriptableSingleton.h"
#include "services/vibration/AndroidVibrationPreset.h"

class VxVibrationSettings : public ScriptableSingleton<VxVibrationSettings> {
public:
    VxVibrationSettings();
    VxVibrationSettings(const VxVibrationSettings& other);

    bool isVibrationOn = true;
    std::vector<AndroidVibrationPreset> vibrationSettingsList;

    template <class V>
    void VisitFields(V& v) {
        v("isVibrationOn", isVibrationOn);
        v("vibrationSettingsList", vibrationSettingsList);
    }

    /// The default list, in the designers' order.
    static std::vector<AndroidVibrationPreset> DefaultPresetList();

    bool IsVibrationOn() const { return isVibrationOn; }
    /// The map from kind to preset, built from the list on first call.
    const std::map<VibrationType, AndroidVibrationPreset>& DefaultAndroidPresets() const;
    /// The preset of a kind; none when the list has no entry for it.
    std::optional<AndroidVibrationPreset> GetAndroidVibrationPreset(VibrationType type) const;

private:
    mutable std::once_flag presetsBuilt;
    mutable std::map<VibrationType, AndroidVibrationPreset> defaultAndroidPresets;
};
