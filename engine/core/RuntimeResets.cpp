/*
 * Keeps one process-wide, mutex-guarded list of callbacks and runs them in the order they were
 * added. Each entry gets a handle, which RuntimeResetHook holds to remove its entry on
 * destruction. RunAll walks a copy and looks each handle up again just before the call, so a
 * callback may change the list during the run.
 */
#include "engine/core/RuntimeResets.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Entry {
    RuntimeResets::Handle handle;
    std::string name;
    RuntimeResets::Reset reset;
};

// Registration may happen during static initialisation on any thread, so the list is locked; resets run
// outside the lock (one may register or remove another).
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    // Starts at 1, since Add returns 0 when it added nothing.
    RuntimeResets::Handle next = 1;
};

Registry& Resets() {
    // Built on first use, so a static hook in another file can register during start-up. Its
    // constructor calls Add before finishing, so the registry is destroyed after that hook.
    static Registry registry;
    return registry;
}

bool Registered(RuntimeResets::Handle handle) {
    Registry& registry = Resets();
    std::lock_guard lock(registry.mutex);
    return std::any_of(registry.entries.begin(), registry.entries.end(),
                       [handle](const Entry& e) { return e.handle == handle; });
}

}  // namespace

RuntimeResets::Handle RuntimeResets::Add(std::string name, Reset reset) {
    if (!reset) return 0;
    Registry& registry = Resets();
    std::lock_guard lock(registry.mutex);
    const Handle handle = registry.next++;
    registry.entries.push_back({handle, std::move(name), std::move(reset)});
    return handle;
}

bool RuntimeResets::Remove(Handle handle) {
    Registry& registry = Resets();
    std::lock_guard lock(registry.mutex);
    return std::erase_if(registry.entries, [handle](const Entry& e) { return e.handle == handle; }) > 0;
}

void RuntimeResets::RunAll() {
    std::vector<Entry> snapshot;
    {
        Registry& registry = Resets();
        std::lock_guard lock(registry.mutex);
        // A reset calling Add or Remove would otherwise relock a held mutex; one added during the
        // run waits for the next RunAll.
        snapshot = registry.entries;
    }
    for (const Entry& entry : snapshot) {
        if (!Registered(entry.handle)) continue;  // removed by an earlier reset of this run
        try {
            entry.reset();
        } catch (const std::exception& e) {
            Log::Error("The reset of " + entry.name + " failed: " + e.what());
        } catch (...) {
            Log::Error("The reset of " + entry.name + " failed");
        }
    }
}

std::size_t RuntimeResets::Count() {
    Registry& registry = Resets();
    std::lock_guard lock(registry.mutex);
    return registry.entries.size();
}

RuntimeResetHook::RuntimeResetHook(std::string name, RuntimeResets::Reset reset)
    : handle(RuntimeResets::Add(std::move(name), std::move(reset))) {}

RuntimeResetHook::~RuntimeResetHook() {
    if (handle) RuntimeResets::Remove(handle);
}

}  // namespace engine
