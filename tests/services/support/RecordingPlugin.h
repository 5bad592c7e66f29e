#pragma once
// A test double of one plug-in class in the desktop runtime: the class's methods declared with their exact
// kinds, every call recorded (method and arguments) instead of acted on. The runtime is one for the whole
// test program, since service types keep their class handle for the life of the process; each test
// registers its recording class afresh.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/android/AndroidInterop.h"
#include "engine/platform/android/desktop/DesktopRuntime.h"

namespace services_testing {

struct RecordedCall {
    std::string method;
    std::vector<engine::android::JavaValue> args;
};

inline std::shared_ptr<engine::android::DesktopRuntime> SharedRuntime() {
    static const auto runtime = [] {
        auto made = std::make_shared<engine::android::DesktopRuntime>();
        engine::android::AndroidInterop::Install(made);
        return made;
    }();
    return runtime;
}

class RecordingPlugin {
public:
    struct Method {
        std::string name;
        std::vector<engine::android::JavaType> parameters;
        engine::android::JavaValue answer;  // its kind is the result type (nothing for void)
    };

    RecordingPlugin(const std::string& className, const std::vector<Method>& methods)
        : calls(std::make_shared<Journal>()) {
        engine::android::DesktopClass cls(className);
        for (const auto& method : methods) {
            cls.Static(method.name, method.parameters, method.answer.Type(),
                       [calls = calls, name = method.name, answer = method.answer](const auto& args) {
                           std::lock_guard lock(calls->mutex);
                           calls->list.push_back({name, args});
                           return answer;
                       });
        }
        SharedRuntime()->Register(std::move(cls));
    }

    std::vector<RecordedCall> Calls() const {
        std::lock_guard lock(calls->mutex);
        return calls->list;
    }

private:
    struct Journal {
        std::mutex mutex;
        std::vector<RecordedCall> list;
    };
    std::shared_ptr<Journal> calls;
};

}  // namespace services_testing
