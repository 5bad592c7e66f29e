#pragma once
// What a vibration of the stand-in plug-in does in the game's window: every connected game controller
// rumbles for the effect's duration (when SDL's controller subsystem is up), strength from the amplitude.

namespace Molaris::App {

/// Makes the stand-in plug-in's vibrations rumble the controllers, for the rest of the run.
void InstallVibrationFeedback();

}  // namespace Molaris::App
