/*
 * Checks the hooks that clear static state between runtimes living in one process. A
 * RuntimeResetHook registers a function for as long as the hook object lives, and creating or
 * destroying a HeadlessRunner runs the registered functions, as does RunAll. Tests therefore set
 * up the hook before the runner.
 */
#include "engine/core/RuntimeResets.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A static cache of the kind the resets are for: it remembers an object of the run that filled it.
struct CachedInstance {
    // A function-local static outlives every runtime, which is why it needs a reset.
    static Ref<GameObject>& Slot() {
        static Ref<GameObject> slot;
        return slot;
    }
    static GameObject& Get() {
        if (!Slot()) Slot() = Ref<GameObject>(GameObject::Create("Cached"));
        return *Slot().Get();
    }
};

TEST(RuntimeResets, RunWhenARuntimeIsCreatedAndWhenItIsDestroyed) {
    std::vector<std::string> journal;
    // Declared after the journal it captures, so it is unregistered before the journal is
    // destroyed.
    RuntimeResetHook hook("journal",
                          [&] { journal.push_back(Runtime::CurrentOrNull() ? "with" : "without"); });
    {
        HeadlessRunner first;
        EXPECT_EQ(journal, (std::vector<std::string>{"with"}));
    }
    // After the runtime's objects are gone and it is no longer current.
    EXPECT_EQ(journal, (std::vector<std::string>{"with", "without"}));
    { HeadlessRunner second; }
    // Two runs per runtime, two runtimes.
    EXPECT_EQ(journal.size(), 4u);
}

TEST(RuntimeResets, ASecondRuntimeSeesTheCacheAsAFreshLaunchWould) {
    RuntimeResetHook hook("CachedInstance", [] { CachedInstance::Slot() = Ref<GameObject>(); });
    std::int64_t firstId = 0;
    {
        HeadlessRunner first;
        firstId = CachedInstance::Get().GetInstanceID();
        EXPECT_EQ(CachedInstance::Get().GetInstanceID(), firstId);  // the same object within one run
    }
    HeadlessRunner second;
    EXPECT_FALSE(CachedInstance::Slot());
    EXPECT_NE(CachedInstance::Get().GetInstanceID(), firstId);
}

TEST(RuntimeResets, ARemovedResetNoLongerRunsAndAFailingOneDoesNotStopTheOthers) {
    int kept = 0;
    int removed = 0;
    ScopedLogCapture log;
    RuntimeResetHook failing("Broken", [] { throw std::runtime_error("no file"); });
    RuntimeResetHook counting("Counting", [&] { ++kept; });
    // Held in an optional so that the registration can be ended before RunAll.
    std::optional<RuntimeResetHook> gone(std::in_place, "Gone", [&] { ++removed; });
    gone.reset();
    RuntimeResets::RunAll();

    EXPECT_EQ(kept, 1);
    EXPECT_EQ(removed, 0);
    // The exception becomes a log entry carrying the hook's name, and the counting hook registered
    // after it still runs.
    EXPECT_TRUE(log.Contains(LogType::Error, "The reset of Broken failed: no file"));
    // An empty function is refused, with 0 as the id.
    EXPECT_EQ(RuntimeResets::Add("empty", nullptr), 0u);
}

}  // namespace
}  // namespace engine
