/*
 * Runs queued tasks on one thread, with a single mutex guarding the queue and both flags. Post
 * wakes the loop through one condition, and the loop reports an empty queue to WaitIdle through
 * the other.
 */
#include "engine/platform/android/desktop/PluginWorker.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace engine::android {

// The thread is the last member declared, so the mutex, conditions and flags exist before Run uses
// them.
PluginWorker::PluginWorker() : thread([this] { Run(); }) {}

PluginWorker::~PluginWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void PluginWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_one();
}

void PluginWorker::WaitIdle() {
    if (IsWorkerThread()) throw InvalidOperationException("The plug-in worker cannot wait for itself.");
    std::unique_lock lock(mutex);
    // An empty queue is not enough, because the task being run has already been taken off it.
    idle.wait(lock, [this] { return tasks.empty() && !running; });
}

void PluginWorker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !tasks.empty(); });
        if (tasks.empty()) return;  // stopping, and everything ran
        auto task = std::move(tasks.front());
        tasks.pop_front();
        running = true;
        // Unlocked while the task runs, so that it can Post further tasks itself.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error("Plug-in callback failed: " + std::string(e.what()));
        } catch (...) {
            Log::Error("Plug-in callback failed with an unknown exception.");
        }
        task = nullptr;  // captured values die outside the lock, before the worker reports idle
        lock.lock();
        running = false;
        if (tasks.empty()) idle.notify_all();
    }
}

}  // namespace engine::android
