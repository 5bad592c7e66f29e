#pragma once
// Recording a play and playing it again, for bug reports. `molaris --record FILE` keeps the input of a play
// in the window (engine/input/InputRecording.h) with the seed of the game's random draws and the level the
// stored progress started from; `molaris-tool replay FILE` plays it headless from a throw-away preferences
// folder set to that level, frame by frame with the recorded durations and screen sizes, and prints the end
// state — the same as the recorded play's. With --screenshots it draws off screen as it goes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/InputRecording.h"

namespace Molaris::Autoplay {

inline constexpr const char* SeedValue = "seed";
inline constexpr const char* LevelValue = "level";

// Seeds the game's random draws and starts writing the input of the runtime now current to `path`, with the
// stored progress as it stands. False when the file cannot be written (nothing is recorded then).
bool StartRecording(engine::InputRecordingWriter& writer, const std::string& path, std::int32_t seed);
// Stops telling the writer and closes the file.
void StopRecording(engine::InputRecordingWriter& writer);

// What a play ends with, one line: scene, frames and game time, stored progress, and within a level the
// task, the teeth still to treat and where the tool rig stands. Two plays that ended alike print the same.
std::string EndState();

// Plays a recording on a runner whose scenes are registered, with the preferences store already open (its
// level is set from the recording). `stepFrame` draws instead of plain stepping when given.
void PlayRecording(engine::HeadlessRunner& runner, const engine::InputRecording& recording,
                   const std::function<void(float)>& stepFrame = {});

// The whole `molaris-tool replay` command; returns the exit status.
int ReplayMain(const std::vector<std::string>& args, const SceneSetup& setup);

}  // namespace Molaris::Autoplay
