#pragma once
// What the menu and the level hand each other across a scene change, in memory only.

#include <memory>

#include "game/leveling/CharacterSettings.h"

namespace Molaris::Leveling {

class GameState {
public:
    // Set by the level run when the last task is done; read and cleared by the menu when it opens.
    static inline bool isLevelCompleted = false;
    // The look of the patient in the chair, set by the menu each time it opens; none at program start.
    static inline std::shared_ptr<CharacterSettings> character;
};

}  // namespace Molaris::Leveling
