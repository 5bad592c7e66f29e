#pragma once
// What the level scene shows instead of a level when its content cannot be loaded (a designer's broken level
// file): the reason on screen for a few seconds, then the menu again. The game keeps running, so the
// designer reads the fault in the window and the player is never left in a scene that cannot be played.
// A tap or click returns at once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris {

class LevelLoadFailure : public engine::Behaviour {
public:
    static constexpr float ShowSeconds = 6.0f;

    // Set in the scene.
    engine::Ref<engine::TextGraphic> reasonText;
    std::string reason;
    std::string menuSceneName;

    void Start() override;
    void Update() override;

private:
    void ReturnToMenu();

    float shownFor = 0.0f;
    bool leaving = false;
};

}  // namespace Molaris
