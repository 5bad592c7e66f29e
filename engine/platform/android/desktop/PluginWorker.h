#pragma once
// The stand-in plug-in's own thread: everything the plug-in does later (every callback) runs here, one task
// at a time in the order posted, as the device's plug-in calls back from a thread of its own.
//
// A task that throws is caught here and logged as an error; the worker goes on with the next task, so a
// failing callback never ends the process. Destroying the worker runs what is queued, then joins it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::android {

class PluginWorker {
public:
    PluginWorker();
    ~PluginWorker();
    PluginWorker(const PluginWorker&) = delete;
    PluginWorker& operator=(const PluginWorker&) = delete;

    /// Queues a task (from any thread, the worker's own included).
    void Post(std::function<void()> task);
    /// Blocks until every task posted so far, and every task those post, has run. Not from the worker.
    void WaitIdle();
    /// Whether the calling thread is the worker.
    bool IsWorkerThread() const { return std::this_thread::get_id() == thread.get_id(); }

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    bool running = false;
    bool stopping = false;
    std::thread thread;
};

}  // namespace engine::android
