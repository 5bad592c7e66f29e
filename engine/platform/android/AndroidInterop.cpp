/*
 * Holds the process's one back end behind a mutex taken for every access. Callers get shared
 * pointers, so replacing the back end does not destroy one still in use.
 */
#include "engine/platform/android/AndroidInterop.h"

#include <mutex>
#include <utility>

#include "engine/base/Exceptions.h"

namespace engine::android {
namespace {

std::mutex& InstalledMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<InteropBackend>& Installed() {
    static std::shared_ptr<InteropBackend> backend;
    return backend;
}

}  // namespace

void AndroidInterop::Install(std::shared_ptr<InteropBackend> backend) {
    std::lock_guard lock(InstalledMutex());
    Installed() = std::move(backend);
}

bool AndroidInterop::IsInstalled() {
    std::lock_guard lock(InstalledMutex());
    return Installed() != nullptr;
}

std::shared_ptr<InteropBackend> AndroidInterop::Current() {
    std::lock_guard lock(InstalledMutex());
    if (!Installed()) throw InvalidOperationException("No Android interop back end is installed.");
    return Installed();
}

ScopedInteropBackend::ScopedInteropBackend(std::shared_ptr<InteropBackend> backend) {
    std::lock_guard lock(InstalledMutex());
    // Swapped under one lock, so no other install falls between reading and replacing. Nested
    // scopes must end in reverse order to restore correctly.
    previous = std::exchange(Installed(), std::move(backend));
}

ScopedInteropBackend::~ScopedInteropBackend() {
    // Install takes the lock itself; holding it here would deadlock.
    AndroidInterop::Install(std::move(previous));
}

}  // namespace engine::android
