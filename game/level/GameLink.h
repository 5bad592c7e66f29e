#pragma once
// The static link from the tooth problems to the running level: the pulling problem freezes and releases the
// tool rig and the camera, and hangs the current tool on the tooth, through it.

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Molaris {

// What the running level offers to the tooth problems. The level-run component implements it.
class GameControl {
public:
    virtual ~GameControl() = default;
    // Freezes (true) or releases (false) the tool rig and the camera follower; while frozen the level applies
    // no pull action to a hit tooth.
    virtual void Pause(bool value) = 0;
    // Moves the current tool onto the transform, or back to the tool box when it is none.
    virtual void AttachInstrumentTo(engine::Transform* transform) = 0;
};

class GameLink {
public:
    // The running level, or nullptr (none created yet, or it was destroyed).
    static GameControl* Game() { return dynamic_cast<GameControl*>(game.Get()); }
    // Set when the level's component is created; never cleared (the handle reads empty once it is destroyed).
    template <class T>
    static void SetGame(T* value) {
        static_assert(std::is_base_of_v<engine::Object, T> && std::is_base_of_v<GameControl, T>);
        game = value;
    }

private:
    static inline engine::Ref<engine::Object> game;
};

}  // namespace Molaris
