#pragma once
// Runs a piece of background work (an engine operation such as a resource request or a file fetch, or a
// nested routine) to its end and then calls a finish handler, on a runner behaviour of its own: a scene
// object kept across scene loads, created on first use (and again when a world reset has taken it).
//
// The handles of the routines still running are kept in `allRoutines`; a routine leaves the list when it
// finishes or is stopped, so the list never grows with finished work. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/resources/AsyncOperation.h"

class AsyncOperationExtension {
public:
    using Finish = std::function<void()>;

    // Runs `task` to its end, then `finishCallback` (when given).
    static engine::RoutineId StartRoutine(engine::Routine task, Finish finishCallback);
    // Checks once per frame whether `operation` is done; then calls `finishCallback` (when given).
    static engine::RoutineId StartRoutine(std::shared_ptr<engine::AsyncOperation> operation,
                                          Finish finishCallback);
    // Stops a routine still recorded; nothing for one that has finished or is unknown.
    static void StopRoutine(engine::RoutineId routine);

    // How many routines are running.
    static std::size_t RunningCount();

private:
    class Runner;
    struct Entry;
    static Runner& EnsureRunner();
    static engine::RoutineId Track(engine::Routine routine, const std::shared_ptr<Entry>& entry);
    static engine::Routine RunNested(engine::Routine task, Finish finish, std::shared_ptr<Entry> entry);
    static engine::Routine RunOperation(std::shared_ptr<engine::AsyncOperation> operation, Finish finish,
                                        std::shared_ptr<Entry> entry);
    static void Forget(Entry& entry);
};
