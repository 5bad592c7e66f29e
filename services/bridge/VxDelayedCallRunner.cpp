/*
 * Runs work after a delay through a coroutine that holds its own copy of the arguments while it
 * waits.
 */
#include "services/bridge/VxDelayedCallRunner.h"

#include "engine/core/Routine.h"

namespace {

engine::Routine WaitThenCall(float seconds, std::function<void()> work) {
    co_await engine::WaitForSecondsRealtime(seconds);
    work();
}

}  // namespace

void VxDelayedCallRunner::CallWithDelay(float seconds, std::function<void()> work) {
    StartRoutine(WaitThenCall(seconds, std::move(work)));
}
