/*
 * Collects work from any thread in a locked list and runs it in batches on the thread that built
 * the queue. Drain swaps the waiting list for an empty one, then runs the batch with the lock
 * released, so items may post more work without deadlocking. Shutdown sets a flag that Post and
 * Drain both check.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

MainThreadQueue::MainThreadQueue() : mainThread(std::this_thread::get_id()) {}

bool MainThreadQueue::Post(Work work) {
    if (!work) return false;
    std::lock_guard lock(mutex);
    if (shutDown) return false;
    pending.push_back(std::move(work));
    return true;
}

std::size_t MainThreadQueue::Drain() {
    if (std::this_thread::get_id() != mainThread) {
        throw InvalidOperationException("The main-thread queue can only be drained on the main thread");
    }
    // A nested drain would swap the batch that the outer loop is still walking.
    if (draining) return 0;
    {
        std::lock_guard lock(mutex);
        if (pending.empty() || shutDown) return 0;
        // The cleared batch goes back as the new waiting list, so both buffers keep their capacity
        // between frames.
        running.swap(pending);
    }
    draining = true;
    std::size_t ran = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (IsShutDown()) break;  // an item ended the runtime: the rest are dropped
        try {
            running[i]();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Unknown exception in work posted to the main thread");
        }
        ++ran;
    }
    running.clear();
    draining = false;
    return ran;
}

void MainThreadQueue::Shutdown() {
    std::vector<Work> dropped;
    {
        std::lock_guard lock(mutex);
        shutDown = true;
        dropped.swap(pending);
    }
    // Destroyed outside the lock: a captured object's destructor may post (and be refused).
}

bool MainThreadQueue::IsShutDown() const {
    std::lock_guard lock(mutex);
    return shutDown;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

}  // namespace engine
