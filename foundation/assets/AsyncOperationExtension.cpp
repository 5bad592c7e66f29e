/*
 * Wraps each piece of work in a coroutine that waits for it, takes it off the list of running
 * routines and then calls the finish handler. The coroutines run on one runner behaviour, which
 * EnsureRunner finds or recreates. Track starts a coroutine and records its id, sharing an Entry
 * with it so that both sides agree on whether the work has already ended.
 */
#include "foundation/assets/AsyncOperationExtension.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AsyncOperationExtension::Runner : public engine::Behaviour {};

// Shared by Track and the coroutine, because either may be first: `finished` covers work that ends
// inside the runner's StartRoutine, before `id` has been assigned.
struct AsyncOperationExtension::Entry {
    engine::RoutineId id;
    bool finished = false;
};

namespace {

struct State {
    engine::Ref<engine::Behaviour> asyncOperationBehaviour;
    std::vector<engine::RoutineId> allRoutines;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

AsyncOperationExtension::Runner& AsyncOperationExtension::EnsureRunner() {
    if (auto* runner = static_cast<Runner*>(S().asyncOperationBehaviour.Get())) return *runner;
    S().allRoutines.clear();  // the runner, and with it every routine it ran, is gone
    engine::GameObject* host = engine::GameObject::Create("AsyncOperationExtension");
    engine::DontDestroyOnLoad(host);
    Runner* runner = host->AddComponent<Runner>();
    S().asyncOperationBehaviour = runner;
    return *runner;
}

void AsyncOperationExtension::Forget(Entry& entry) {
    entry.finished = true;
    std::erase(S().allRoutines, entry.id);
}

engine::RoutineId AsyncOperationExtension::Track(engine::Routine routine,
                                                 const std::shared_ptr<Entry>& entry) {
    const engine::RoutineId id = EnsureRunner().StartRoutine(std::move(routine));
    entry->id = id;
    // Work that ended during the start has already passed through Forget; recording it now would
    // leave an id that nothing removes.
    if (id && !entry->finished) S().allRoutines.push_back(id);
    return id;
}

engine::Routine AsyncOperationExtension::RunNested(engine::Routine task, Finish finish,
                                                   std::shared_ptr<Entry> entry) {
    co_await std::move(task);
    // Comes before the finish handler, so a handler that asks for RunningCount no longer counts
    // its own routine.
    Forget(*entry);
    if (finish) finish();
}

engine::Routine AsyncOperationExtension::RunOperation(std::shared_ptr<engine::AsyncOperation> operation,
                                                      Finish finish, std::shared_ptr<Entry> entry) {
    // The wait is a named local holding a plain pointer (the parameter keeps the operation alive): GCC 12
    // destroys captures of temporaries inside a co_await expression twice.
    const engine::AsyncOperation* pending = operation.get();
    engine::WaitUntil done([pending] { return pending->IsDone(); });
    // An operation that is already done skips the wait, so its handler is not put off to a later
    // check.
    if (!pending->IsDone()) co_await done;
    Forget(*entry);
    if (finish) finish();
}

engine::RoutineId AsyncOperationExtension::StartRoutine(engine::Routine task, Finish finishCallback) {
    EnsureRunner();
    auto entry = std::make_shared<Entry>();
    return Track(RunNested(std::move(task), std::move(finishCallback), entry), entry);
}

engine::RoutineId AsyncOperationExtension::StartRoutine(std::shared_ptr<engine::AsyncOperation> operation,
                                                        Finish finishCallback) {
    EnsureRunner();
    auto entry = std::make_shared<Entry>();
    return Track(RunOperation(std::move(operation), std::move(finishCallback), entry), entry);
}

void AsyncOperationExtension::StopRoutine(engine::RoutineId routine) {
    auto* runner = S().asyncOperationBehaviour.Get();
    if (runner == nullptr) return;
    const auto it = std::find(S().allRoutines.begin(), S().allRoutines.end(), routine);
    if (it == S().allRoutines.end()) return;
    // A stopped routine never reaches its finish handler, so callers must not count on the
    // callback after stopping.
    S().allRoutines.erase(it);
    runner->StopRoutine(routine);
}

std::size_t AsyncOperationExtension::RunningCount() {
    // The list may still hold ids of a lost runner, since it is cleared only when EnsureRunner
    // makes the next one.
    if (S().asyncOperationBehaviour.Get() == nullptr) return 0;
    return S().allRoutines.size();
}
