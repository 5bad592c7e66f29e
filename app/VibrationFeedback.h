#pragma once
// What a vibration of the stand-in plug-in does in the game's window: every connected game controller
// rumbles for the effect's duration (when SDL's controller subsystem is up), strength from the amplitude,
// and the window's edges pulse in its overlay (handed to the main thread through its queue).

#include <memory>

namespace engine {
class MainThreadQueue;
}

namespace Molaris::App {

/// Makes the stand-in plug-in's vibrations rumble the controllers and pulse the window.
void InstallVibrationFeedback(std::weak_ptr<engine::MainThreadQueue> mainThread);
/// Drops the feedback (before the runtime goes).
void RemoveVibrationFeedback();

}  // namespace Molaris::App
