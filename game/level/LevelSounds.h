#pragma once
// The level's sound effects, following what the tools really do: the cleaner's air, the drill and the filler
// loop while the level run tells the current tool it touches its target (and the finger is down); the
// forceps' grip, the old tooth coming out and the new one clicking in follow each tooth's pull; a chime when
// a task is done, a longer one when the level is. It reads the level run after its update and plays through
// the engine's audio; it changes nothing of the level.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "game/level/Game.h"
#include "game/teeth/Pull.h"

namespace Molaris {

class LevelSounds : public engine::Behaviour {
public:
    LevelSounds() = default;
    // A copy listens to the same level run and starts hearing it afresh.
    LevelSounds(const LevelSounds& other) = default;

    // Set in the scene.
    engine::Ref<Game> game;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void FollowPulls();
    void StopLoops();

    // What was heard of the level run so far; a copy starts hearing afresh.
    struct Heard {
        std::int32_t lastTaskIndex = -1;
        bool levelDone = false;
        std::vector<engine::Ref<Pull>> pulls;  // per tooth of the level run, found once
        std::vector<Pull::State> pullStates;   // as last heard
    };
    engine::ResetOnCopy<Heard> heard;
};

}  // namespace Molaris
