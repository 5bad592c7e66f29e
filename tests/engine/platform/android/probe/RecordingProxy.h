#pragma once
// A callback proxy for tests: records every call (method, arguments, thread) and lets a test wait for a
// number of calls; it can be told to throw instead.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/android/AndroidJavaProxy.h"
#include "plugin/desktop/CallbackInterface.h"

namespace vxkit::testing {

class RecordingProxy : public engine::android::AndroidJavaProxy {
public:
    struct Call {
        std::string method;
        std::vector<engine::android::JavaValue> args;
        std::thread::id thread;
    };

    RecordingProxy() : AndroidJavaProxy(std::string(CallbackInterfaceName)) {}

    engine::android::JavaValue Invoke(std::string_view method,
                                      const std::vector<engine::android::JavaValue>& args) override {
        {
            std::lock_guard lock(mutex);
            calls.push_back({std::string(method), args, std::this_thread::get_id()});
        }
        arrived.notify_all();
        if (!throwMessage.empty()) throw std::runtime_error(throwMessage);
        return {};
    }

    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex);
        return calls;
    }

    // Waits up to thirty seconds (a loaded machine) for `count` calls; returns whether they came.
    bool WaitFor(std::size_t count) const {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return calls.size() >= count; });
    }

    std::string throwMessage;  // set before use: Invoke throws this after recording

private:
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<Call> calls;
};

}  // namespace vxkit::testing
