#pragma once
// Removes the scene object that carries it after a delay in scaled game time (pieces knocked off a tooth).

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Molaris {

class DelayedKiller : public engine::Behaviour {
public:
    DelayedKiller() = default;
    DelayedKiller(const DelayedKiller& other) = default;

    // Starts KillAfterDelay(delay) on this component.
    void Init(float delay);
    // Waits `delay` seconds of scaled time (not while the time scale is 0), then destroys the object.
    engine::Routine KillAfterDelay(float delay);
};

}  // namespace Molaris
