#pragma once
// The game's sound effects, synthesised here (no recorded samples ship): tones, noise and envelopes,
// registered with the engine's audio under the names of game/level/SoundNames.h. Each is made the first
// time it is played, so start-up synthesises nothing.

namespace Molaris::Content {

// Registers every sound (once per process; later calls do nothing).
void RegisterSounds();
// Synthesises the level's sounds now, while its scene loads, so its first frames do not.
void PrepareLevelSounds();

}  // namespace Molaris::Content
