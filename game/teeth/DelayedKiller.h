#pragma once
// Removes the scene object that carries it after a delay in scaled game time (pieces knocked off a tooth).
//
// A piece that may be knocked off later gets its killer at load, prepared: disabled, with its routine already
// built and the runtime keeping room for the removal (Runtime::ExpectTransients), so that the frame the piece
// breaks off in and the frame it goes in allocate nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/core/Routine.h"

namespace Molaris {

class DelayedKiller : public engine::Behaviour {
public:
    DelayedKiller() = default;
    DelayedKiller(const DelayedKiller& other) = default;
    // Made disabled (a killer to be prepared): it never switches on before Prepare, so preparing thousands
    // of pieces at load does not churn the runtime's lists of behaviours.
    struct Disabled {};
    explicit DelayedKiller(Disabled) { SetEnabled(false); }

    // Starts KillAfterDelay(delay) on this component (the prepared routine, when it was prepared with the
    // same delay).
    void Init(float delay);
    // Waits `delay` seconds of scaled time (not while the time scale is 0), then destroys the object.
    engine::Routine KillAfterDelay(float delay);

    // Disables the killer and builds KillAfterDelay(delay) ahead of a later Init(delay).
    void Prepare(float delay);
    // Prepared and not started yet.
    bool Prepared() const { return run->pending.Valid(); }

protected:
    void OnDestroy() override;

private:
    struct RunState {
        engine::Routine pending;  // built by Prepare, started by Init
        float pendingDelay = 0.0f;
        bool expected = false;  // counted in the runtime's expected transients
    };
    void Unexpect();

    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
