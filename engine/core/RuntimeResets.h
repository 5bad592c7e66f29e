#pragma once
// Resets of per-type static state, run when a Runtime is created and again when it is destroyed.
//
// Code that keeps state in statics tied to one run of the engine (a singleton's cached instance, a registry
// of live objects) registers a reset here, so that a second runtime in the same process (a test binary, the
// autoplay soak) starts as a fresh launch would, and no static keeps pointing at the first run's objects.
// Resets run on the main thread, in registration order; one that throws is logged and the others still run.
// Keep the RuntimeResetHook for as long as the state lives (usually beside it, as a static).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class RuntimeResets {
public:
    using Reset = std::function<void()>;
    using Handle = std::uint64_t;

    // Returns the handle to remove it by; 0 (nothing added) for an empty reset.
    static Handle Add(std::string name, Reset reset);
    static bool Remove(Handle handle);
    // Runs every reset (called by the Runtime).
    static void RunAll();
    static std::size_t Count();
};

// Registers a reset for its lifetime.
class RuntimeResetHook {
public:
    RuntimeResetHook(std::string name, RuntimeResets::Reset reset);
    ~RuntimeResetHook();
    RuntimeResetHook(const RuntimeResetHook&) = delete;
    RuntimeResetHook& operator=(const RuntimeResetHook&) = delete;

private:
    RuntimeResets::Handle handle;
};

}  // namespace engine
