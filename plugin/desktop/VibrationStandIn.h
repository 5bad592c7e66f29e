#pragma once
// Stand-in of com.vxkit.VxVibrationManager.VxVibrationManager: each effect is a log line, a rumble of every
// connected game controller (when the window layer opened the controller subsystem), and a notice to the
// listeners (the window's short visual pulse).

#include <cstdint>
#include <functional>

#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace vxkit {

inline constexpr const char* VibrationClassName = "com.vxkit.VxVibrationManager.VxVibrationManager";

struct VibrationEffect {
    std::int64_t milliseconds = 0;
    std::int32_t amplitude = 0;
    bool lowAmplitude = false;
};

void RegisterVibrationStandIn(engine::android::DesktopRuntime& runtime);

/// Called for every effect on the calling thread (one listener; empty removes it).
void SetVibrationListener(std::function<void(const VibrationEffect&)> listener);

}  // namespace vxkit
