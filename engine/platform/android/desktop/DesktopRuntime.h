#pragma once
// The desktop back end of the interop layer: an in-process registry of stand-in plug-in classes (C++
// classes registered under the Android classes' names) and of the interfaces the plug-in calls back through.
//
// Kinds are checked strictly, as on the device: a call whose name, argument kinds or result type match no
// declared method fails with the Java error the device would raise. Static calls run on the calling thread
// and answer at once; everything that comes back later (Callback) is delivered from the runtime's worker
// thread, checked against the interface's declared methods. For tests, a call can be made to fail with a
// chosen Java exception.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/InteropBackend.h"
#include "engine/platform/android/desktop/DesktopClass.h"
#include "engine/platform/android/desktop/PluginWorker.h"

namespace engine::android {

// An Android-side interface the plug-in calls: its methods' names and parameter types.
struct DesktopInterface {
    struct Method {
        std::string name;
        std::vector<JavaType> parameters;
    };
    std::string name;
    std::vector<Method> methods;
};

class DesktopRuntime : public InteropBackend, public std::enable_shared_from_this<DesktopRuntime> {
public:
    DesktopRuntime();
    ~DesktopRuntime() override;

    /// Adds a class; one registered earlier under the same name is replaced, for handles made before as well.
    void Register(DesktopClass cls);
    void RegisterInterface(DesktopInterface declared);

    std::string_view BackendName() const override { return "desktop"; }
    /// Throws JavaException "java.lang.NoClassDefFoundError" (the slashed name) for an unknown class. The
    /// runtime must be owned by a shared pointer; its handles keep it alive.
    std::shared_ptr<JavaClassBackend> FindClass(std::string_view dottedName) override;
    /// The class registered under that name now; throws as FindClass does.
    std::shared_ptr<const DesktopClass> Lookup(std::string_view dottedName) const;

    /// Calls `method` of the proxy later, from the worker thread. A null proxy, or a method its interface
    /// does not declare with those kinds, fails there (logged) as it would on the device.
    void Callback(const JavaValue& proxy, std::string method, std::vector<JavaValue> args);

    PluginWorker& Worker() { return worker; }

    /// From now on calls of `className`.`method` throw a JavaException of `javaClass` with `message`.
    void FailCalls(std::string className, std::string method, std::string javaClass, std::string message);
    void ClearFailures();
    /// Throws the failure set for this method, if any (the class handles call it before every call).
    void ThrowIfFailing(std::string_view className, std::string_view method) const;

private:
    struct Failure {
        std::string javaClass;
        std::string message;
    };

    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const DesktopClass>, std::less<>> classes;
    std::map<std::string, DesktopInterface, std::less<>> interfaces;
    std::map<std::string, Failure, std::less<>> failures;  // by "class#method"
    std::atomic<bool> anyFailures = false;
    PluginWorker worker;  // last: joined first, while the tables it reads still exist
};

}  // namespace engine::android
