#pragma once
// The game's sound effects, synthesised here at start-up (no recorded samples ship): tones, noise and
// envelopes, registered with the engine's audio under the names of game/level/SoundNames.h.

namespace Molaris::Content {

void RegisterSounds();

}  // namespace Molaris::Content
