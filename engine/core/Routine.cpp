/*
 * Records on a suspended routine what it waits for, and links it to the nested routine it awaits,
 * so that the frame loop knows which frame to resume and when.
 */
#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"

namespace engine {

void Routine::await_suspend(Handle parent) noexcept {
    awaitingParent = parent;
    parent.promise().child = handle;
    parent.promise().wait = RoutineWait{};
    parent.promise().wait.kind = RoutineWait::Kind::Child;
}

void Routine::await_resume() {
    // The link goes before any rethrow, so the parent keeps no handle to a nested frame that is
    // about to be destroyed.
    if (awaitingParent) awaitingParent.promise().child = {};
    awaitingParent = {};
    // A failure inside the nested routine surfaces in the routine that awaited it.
    if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
}

namespace detail {

void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until, std::function<bool()> predicate) {
    RoutineWait& wait = h.promise().wait;
    wait.kind = kind;
    wait.until = until;
    wait.predicate = std::move(predicate);
    auto* runtime = Runtime::CurrentOrNull();
    // A wait set on frame 10 can then be held back until frame 11, even one of zero seconds.
    wait.setOnFrame = runtime ? runtime->Clock().frameCount : 0;
}

double ScaledClock() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Clock().time : 0.0;
}

double RealClock() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Clock().realtimeSinceStartup : 0.0;
}

}  // namespace detail
}  // namespace engine
