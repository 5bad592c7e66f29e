#pragma once
// A piece of work that finishes on a later frame: a resource load or a file fetch.
//
// Started during frame N, it completes at the input stage of frame N + 1 (before Start and Update), so code
// running in a frame sees a stable state and routines waiting on it resume on a later frame. Wait() finishes
// it at once instead (a blocking wait). Note that polling IsDone() in a loop without letting frames pass
// never ends: use Wait() for that. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation();
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.0f : 0.0f; }
    // The frame (Time::FrameCount) during which it was started.
    std::int64_t StartFrame() const { return startFrame; }

    // Finishes the work now when it is not done yet.
    void Wait();

    // Raised once, when the operation completes.
    EventSource<AsyncOperation&> Completed() { return completed; }
    // Calls `handler` when the operation completes, or at once when it is already done.
    void OnCompleted(Delegate<void(AsyncOperation&)> handler);

protected:
    AsyncOperation();
    // Does the work. Called once, on the main thread; errors are the operation's own to record.
    virtual void Execute() = 0;
    // Hands the operation to the running engine, which completes it on a later frame. Without a running
    // engine it completes only through Wait().
    static void Schedule(const std::shared_ptr<AsyncOperation>& operation);

private:
    friend class AsyncOperationModule;
    void Finish();

    std::int64_t startFrame = 0;
    bool done = false;
    bool running = false;
    Event<AsyncOperation&> completed;
};

}  // namespace engine
