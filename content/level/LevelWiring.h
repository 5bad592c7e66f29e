#pragma once
// Adds the level run to a level scene and wires it to the scene's parts.
//
// AddLevelRun creates the object "Level" with the level interface and the level run on it, both pointed at
// the rig, the teeth, the face, the task strip, the task name and the tutorial hint recorded in `parts`,
// which must all be built already. The level interface is added first by default, so the level's ending
// listens to the run before anything else does, as in every shipped level. The levels to play are the
// caller's to set on `parts.game`.

#include "content/level/LevelParts.h"

namespace Molaris::Content {

enum class LevelRunOrder {
    InterfaceFirst,  // the level interface, then the level run (the shipped order)
    RunFirst,        // the level run, then the level interface
};

void AddLevelRun(LevelParts& parts, LevelRunOrder order = LevelRunOrder::InterfaceFirst);

}  // namespace Molaris::Content
