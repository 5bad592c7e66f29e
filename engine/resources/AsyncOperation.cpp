/*
 * Runs deferred work once, either in a sweep at the input stage or directly through Wait(). Both
 * routes end in Finish(), whose two flags keep Execute() from being entered twice. Schedule() adds
 * the operation to the module's list, which shares ownership until a sweep finds it done or
 * shutdown clears the list.
 */
#include "engine/resources/AsyncOperation.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// Completes the operations started on earlier frames, at the input stage.
class AsyncOperationModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::AsyncOperations;

    void Add(std::shared_ptr<AsyncOperation> operation) { pending.push_back(std::move(operation)); }

    void OnStage(FrameStage stage) override {
        if (stage != FrameStage::Input || pending.empty()) return;
        const std::int64_t frame = Time::FrameCount();
        // Completion handlers may start more operations; those wait for a later frame.
        std::vector<std::shared_ptr<AsyncOperation>> current;
        // Swapping first means an Add() from a handler goes into the emptied member, not into the
        // vector being iterated.
        current.swap(pending);
        for (auto& operation : current) {
            // An operation started in frame 7 is passed over while the count is 7 and finished in
            // frame 8. One already finished by Wait() is simply dropped.
            if (!operation->IsDone() && operation->StartFrame() < frame) operation->Finish();
            if (!operation->IsDone()) pending.push_back(std::move(operation));
        }
    }

    void Shutdown() override { pending.clear(); }

private:
    std::vector<std::shared_ptr<AsyncOperation>> pending;
};

AsyncOperation::AsyncOperation() : startFrame(Runtime::CurrentOrNull() ? Time::FrameCount() : 0) {}

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Schedule(const std::shared_ptr<AsyncOperation>& operation) {
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->Module<AsyncOperationModule>().Add(operation);
}

void AsyncOperation::Wait() {
    if (!done) Finish();
}

void AsyncOperation::Finish() {
    if (done || running) return;
    // Keeps the object alive if a handler releases the last outside reference; the operation must
    // therefore be owned by a shared_ptr.
    const auto keepAlive = shared_from_this();
    running = true;
    try {
        Execute();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    running = false;
    // Set even when Execute() threw, and before the event, so handlers see IsDone() as true.
    done = true;
    // A failing handler must not keep other operations from completing.
    try {
        completed.Raise(*this);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

void AsyncOperation::OnCompleted(Delegate<void(AsyncOperation&)> handler) {
    if (!handler) return;
    if (done) {
        handler(*this);
    } else {
        completed.Add(std::move(handler));
    }
}

}  // namespace engine
