/*
 * Destroys the owning object after a wait, using a routine built ahead by Prepare or on the spot
 * by Init. Prepare also raises the runtime's expected transient count by one, and Unexpect gives
 * that one back at Init or OnDestroy, whichever comes first.
 */
#include "game/teeth/DelayedKiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Molaris {

void DelayedKiller::Init(float delay) {
    Unexpect();
    if (run->pending.Valid() && run->pendingDelay == delay) {
        StartRoutine(std::move(run->pending));
    } else {
        // A routine keeps the delay it was built with, so one prepared for 1 s cannot serve
        // Init(2); it is dropped and a new one built.
        run->pending = engine::Routine();
        StartRoutine(KillAfterDelay(delay));
    }
}

engine::Routine DelayedKiller::KillAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Destroy(GetGameObject());
}

void DelayedKiller::Prepare(float delay) {
    SetEnabled(false);
    run->pending = KillAfterDelay(delay);
    run->pendingDelay = delay;
    // Preparing twice replaces the routine but must not count twice, since Unexpect gives back
    // only one.
    if (!run->expected) {
        if (auto* runtime = engine::Runtime::CurrentOrNull()) {
            runtime->ExpectTransients(1);
            run->expected = true;
        }
    }
}

void DelayedKiller::OnDestroy() {
    Unexpect();
    run->pending = engine::Routine();
}

void DelayedKiller::Unexpect() {
    if (!run->expected) return;
    run->expected = false;
    if (auto* runtime = engine::Runtime::CurrentOrNull()) runtime->ExpectTransients(-1);
}

}  // namespace Molaris
