/*
 * Registers a class whose static method builds a VibrationEffect from its three arguments, logs it
 * and hands it to the current listener. Setting the listener and calling it share one mutex, so a
 * replacement waits for a running call to return.
 */
#include "plugin/desktop/VibrationStandIn.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace vxkit {
namespace {

using engine::android::DesktopClass;
using engine::android::JavaKind;
using engine::android::JavaValue;

std::mutex listenerMutex;
std::function<void(const VibrationEffect&)> vibrationListener;

}  // namespace

void SetVibrationListener(std::function<void(const VibrationEffect&)> listener) {
    std::lock_guard lock(listenerMutex);
    vibrationListener = std::move(listener);
}

void RegisterVibrationStandIn(engine::android::DesktopRuntime& runtime) {
    DesktopClass cls(VibrationClassName);
    cls.Static("VxVibrationManagerPlayVibration", {JavaKind::Long, JavaKind::Int, JavaKind::Boolean},
               JavaKind::Void, [](const auto& args) {
                   VibrationEffect effect{args[0].AsLong(), args[1].AsInt(), args[2].AsBool()};
                   engine::Log::Message("Vibration: " + std::to_string(effect.milliseconds) +
                                        " ms, amplitude " + std::to_string(effect.amplitude) +
                                        (effect.lowAmplitude ? " (low)" : ""));
                   // Held through the call: once SetVibrationListener returns, the previous
                   // listener is no longer running. The mutex is not recursive, so a listener must
                   // not call SetVibrationListener itself.
                   std::lock_guard lock(listenerMutex);
                   if (vibrationListener) vibrationListener(effect);
                   return JavaValue();
               });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
