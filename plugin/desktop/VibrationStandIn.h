#pragma once
// Stand-in of com.vxkit.VxVibrationManager.VxVibrationManager: each effect is a log line and a notice to the
// listener, through which the game's window rumbles a connected game controller and pulses the window.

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
