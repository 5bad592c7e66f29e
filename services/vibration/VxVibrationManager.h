#pragma once
// Short haptic effects through the plug-in (class com.vxkit.VxVibrationManager.VxVibrationManager): each kind
// plays its Android preset from VxVibrationSettings, unless the player switched vibration off (the
// preferences key "Vibration", on by default), the project's master switch is off, or the kind has no preset
// or a disabled one.
//
// Threads: the preferences and the settings asset belong to the main thread, so an effect asked for on
// another thread (a plug-in callback) is handed to the main thread and played there in the next frame.

#include <string_view>

#include "services/vibration/VibrationType.h"

class VxVibrationManager {
public:
    static constexpr std::string_view VIBRATION_KEY = "Vibration";

    static bool IsVibrationEnabled();
    /// Stores the player's switch without saving the store at once.
    static void SetIsVibrationEnabled(bool value);
    /// True: the Android plug-in always has a vibrator to drive (computed once).
    static bool IsAnyVibrationAvailable();
    /// False: the per-kind answer is given only by other platforms.
    static bool IsVibrationAvailable(VibrationType vibrationType);
    /// Nothing to do on Android.
    static void Initialize();
    static void PlayVibration(VibrationType vibrationType);
};
