#pragma once
// Work handed to the main thread from any thread (a plug-in's callback thread, a decoder, a network watcher).
//
// Post may be called from any thread; Drain runs on the main thread at the main-thread point of the frame and
// runs what was posted before it began, in posting order (so each thread's items keep their order). Work
// posted while the drain runs waits for the next frame. An item that throws is logged and the rest still run.
// Once Shutdown is called (the runtime ends), nothing more runs: pending work is dropped and Post refuses
// new work, returning false so the caller knows it was not taken. A frame with nothing posted allocates
// nothing.

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    // The thread that creates the queue is its main thread.
    MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Queues the work for the next drain. False (and the work dropped) when the queue was shut down or the
    // work is empty.
    bool Post(Work work);

    // Runs the work posted before the call; returns how many items ran (0 when called from inside an item).
    // Main thread only: from another thread it fails with InvalidOperationException and runs nothing.
    std::size_t Drain();

    // Drops the pending work (destroyed on this thread) and refuses later posts. Safe to call twice.
    void Shutdown();
    bool IsShutDown() const;

    // Items waiting for the next drain.
    std::size_t Pending() const;

    // Whether the calling thread is the queue's main thread.
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

private:
    mutable std::mutex mutex;
    std::vector<Work> pending;
    std::vector<Work> running;  // the batch being drained; kept for its capacity
    bool shutDown = false;
    bool draining = false;  // main thread only: a drain from inside an item does nothing
    std::thread::id mainThread;
};

}  // namespace engine
