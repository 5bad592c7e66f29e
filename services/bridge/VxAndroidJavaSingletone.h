#pragma once
// The static access point of one service type T to its plug-in class. The class name is "com.vxkit.{0}.{0}"
// with {0} the registered name, or T's simple type name when none was registered before first use; the
// class is looked up once, on first use, and the handle kept for the life of the process. A name registered
// after first use changes nothing.
//
// First use is thread-safe (a service may be called first from a plug-in callback): the name and the
// handle of each T are guarded by T's own lock, and a look-up that fails leaves no handle behind, so the next
// call tries again. Calls themselves go through the interop layer, which raises what the plug-in raises.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/platform/android/AndroidJavaClass.h"

template <class T>
class VxAndroidJavaSingletone {
public:
    static void RegisterClassName(std::string name) {
        State& s = Statics();
        std::lock_guard lock(s.mutex);
        if (!s.instance) s.className = std::move(name);
    }

    /// The short class name: the registered one, or after first use T's simple type name.
    static std::string ClassName() {
        State& s = Statics();
        std::lock_guard lock(s.mutex);
        return s.className;
    }

    /// Calls the static method with the argument list; no result.
    static void CallStatic(std::string_view methodName, const std::vector<engine::android::JavaValue>& args) {
        Instance().CallStatic(methodName, args);
    }

    /// The same with a result: bool, std::int32_t or std::string.
    template <class ReturnType>
    static ReturnType CallStatic(std::string_view methodName,
                                 const std::vector<engine::android::JavaValue>& args) {
        return Instance().template CallStatic<ReturnType>(methodName, args);
    }

private:
    struct State {
        std::mutex mutex;
        std::string className;
        std::optional<engine::android::AndroidJavaClass> instance;
    };

    static State& Statics() {
        static State state;
        return state;
    }

    static engine::android::AndroidJavaClass Instance() {
        State& s = Statics();
        std::lock_guard lock(s.mutex);
        if (s.instance) return *s.instance;
        if (s.className.empty()) s.className = std::string(engine::TypeName<T>());
        s.instance.emplace("com.vxkit." + s.className + "." + s.className);
        return *s.instance;
    }
};
