/*
 * Connects the plug-in's single vibration listener to SDL's controllers and the overlay, from
 * InstallVibrationFeedback until RemoveVibrationFeedback clears it.
 */
#include "app/VibrationFeedback.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/MainThreadQueue.h"
#include "engine/overlay/Overlay.h"
#include "plugin/desktop/VibrationStandIn.h"

namespace Molaris::App {
namespace {

// Amplitude 1..255 on the device; a controller's motors take 0..65535, a low-amplitude effect half of it.
void Rumble(const vxkit::VibrationEffect& effect) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // 255 * 257 is exactly 65535, the motors' maximum. Amplitude 128 gives 32896, or 16448 for a
    // low-amplitude effect.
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

void InstallVibrationFeedback(std::weak_ptr<engine::MainThreadQueue> mainThread) {
    vxkit::SetVibrationListener([mainThread](const vxkit::VibrationEffect& effect) {
        Rumble(effect);
        const float seconds = std::clamp(float(effect.milliseconds) / 1000.0f, 0.1f, 1.0f);
        // The queue is held weakly: once it is gone the pulse is skipped. Pulses last 0.1 to 1
        // second, so a 20 ms effect still shows for 0.1.
        if (auto queue = mainThread.lock()) queue->Post([seconds] { engine::Overlay::Get().Pulse(seconds); });
    });
}

void RemoveVibrationFeedback() {
    vxkit::SetVibrationListener({});
}

}  // namespace Molaris::App
