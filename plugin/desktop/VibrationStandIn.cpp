#include "plugin/desktop/VibrationStandIn.h"

#include <SDL.h>

#include <algorithm>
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

// Amplitude 1..255 on the device; a controller's motors take 0..65535, a low-amplitude effect half of it.
void Rumble(const VibrationEffect& effect) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    int scaled = std::clamp(effect.amplitude, 0, 255) * 257;
    auto strength = static_cast<Uint16>(effect.lowAmplitude ? scaled / 2 : scaled);
    auto duration = static_cast<Uint32>(std::clamp<std::int64_t>(effect.milliseconds, 0, 10000));
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
            SDL_GameControllerRumble(controller, strength, strength, duration);
            SDL_GameControllerClose(controller);
        }
    }
}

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
                   engine::Log::Message("Vibration: " + std::to_string(effect.milliseconds) + " ms, amplitude " +
                                        std::to_string(effect.amplitude) + (effect.lowAmplitude ? " (low)" : ""));
                   Rumble(effect);
                   std::lock_guard lock(listenerMutex);
                   if (vibrationListener) vibrationListener(effect);
                   return JavaValue();
               });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
