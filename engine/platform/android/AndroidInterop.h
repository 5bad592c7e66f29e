#pragma once
// The interop back end in use: installed once at start-up (the desktop stand-in runtime or JNI), read by
// every class look-up. Installing again replaces it for later look-ups; handles already made keep the back
// end they were made with. Thread-safe.

#include <memory>

#include "engine/platform/android/InteropBackend.h"

namespace engine::android {

class AndroidInterop {
public:
    /// Makes `backend` the one later look-ups use; an empty pointer uninstalls.
    static void Install(std::shared_ptr<InteropBackend> backend);
    static bool IsInstalled();
    /// The installed back end; throws InvalidOperationException when there is none.
    static std::shared_ptr<InteropBackend> Current();
};

// Installs a back end for its lifetime, then restores the previous one (tests, benchmarks).
class ScopedInteropBackend {
public:
    explicit ScopedInteropBackend(std::shared_ptr<InteropBackend> backend);
    ~ScopedInteropBackend();
    ScopedInteropBackend(const ScopedInteropBackend&) = delete;
    ScopedInteropBackend& operator=(const ScopedInteropBackend&) = delete;

private:
    std::shared_ptr<InteropBackend> previous;
};

}  // namespace engine::android
