#pragma once
// The scenes the autoplay tool plays: the game's shipped ones and its start-up (the configuration).

namespace Molaris::Autoplay {

// Registers the shipped scenes and the configuration's start-up hook on the current runtime.
void RegisterShippedScenes();

}  // namespace Molaris::Autoplay
