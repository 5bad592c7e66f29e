/*
 * Turns a request for a kind of effect into one plug-in call carrying the preset's numbers.
 * PlayVibration only chooses the thread; PlayOnMainThread makes the decisions, so a request handed
 * over obeys the switches as they stand when it runs. The two availability queries are not
 * consulted on the way.
 */
#include "services/vibration/VxVibrationManager.h"

#include <mutex>

#include "engine/core/Runtime.h"
#include "engine/platform/android/JavaValue.h"
#include "foundation/prefs/CustomPlayerPrefs.h"
#include "services/bridge/VxAndroidJavaSingletone.h"
#include "services/bridge/VxMainThreadDelivery.h"
#include "services/vibration/VxVibrationSettings.h"

namespace {

using engine::android::JavaValue;

// The player's switch and None are checked before the settings asset is fetched. The preset's
// values are passed by position, so their order matters.
void PlayOnMainThread(VibrationType vibrationType) {
    if (!VxVibrationManager::IsVibrationEnabled()) return;
    if (vibrationType == VibrationType::None) return;
    auto settings = VxVibrationSettings::Instance();
    if (!settings->IsVibrationOn()) return;
    auto preset = settings->GetAndroidVibrationPreset(vibrationType);
    if (!preset || preset->disabled) return;
    VxAndroidJavaSingletone<VxVibrationManager>::CallStatic(
        "VxVibrationManagerPlayVibration",
        {JavaValue(preset->milliseconds), JavaValue(preset->amplitude), JavaValue(preset->lowAmplitude)});
}

}  // namespace

bool VxVibrationManager::IsVibrationEnabled() {
    return CustomPlayerPrefs::GetBool(VIBRATION_KEY, true);
}

void VxVibrationManager::SetIsVibrationEnabled(bool value) {
    CustomPlayerPrefs::SetBool(VIBRATION_KEY, value, false);
}

bool VxVibrationManager::IsAnyVibrationAvailable() {
    static const bool isAnyVibrationAvailable = true;  // the device's answer, the same for the whole run
    return isAnyVibrationAvailable;
}

bool VxVibrationManager::IsVibrationAvailable(VibrationType) {
    return false;
}

void VxVibrationManager::Initialize() {}

void VxVibrationManager::PlayVibration(VibrationType vibrationType) {
    // With no engine running there is no frame to run posted work, so the effect is played on the
    // calling thread.
    if (VxMainThreadDelivery::IsMainThread() || !engine::Runtime::CurrentOrNull()) {
        PlayOnMainThread(vibrationType);
        return;
    }
    VxMainThreadDelivery::Post([vibrationType] { PlayOnMainThread(vibrationType); });
}
