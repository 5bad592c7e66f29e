/*
 * Answers static calls and field reads from a table of registered classes, and delivers callbacks
 * through the worker. FindClass returns a handle that stores only the runtime and a name; each use
 * looks the class up again, finds the exact declaration, and for a call checks for a forced
 * failure before running the body. One mutex guards the class, interface and failure tables, and
 * it is released before a method body or a proxy runs, so both may call back into the runtime.
 */
#include "engine/platform/android/desktop/DesktopRuntime.h"

#include <algorithm>

#include "engine/platform/android/AndroidJavaProxy.h"
#include "engine/platform/android/JavaException.h"

namespace engine::android {
namespace {

// Turns dots into slashes, as JVM error messages spell class names: "a.b.C" becomes "a/b/C".
std::string Slashed(std::string_view dottedName) {
    std::string name(dottedName);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// The key holds no parameter types, so a forced failure covers every overload of the method.
std::string FailureKey(std::string_view className, std::string_view method) {
    return std::string(className) + "#" + std::string(method);
}

class DesktopClassHandle : public JavaClassBackend {
public:
    DesktopClassHandle(std::shared_ptr<DesktopRuntime> owner, std::string dottedName)
        : runtime(std::move(owner)), name(std::move(dottedName)) {}

    const std::string& Name() const override { return name; }

    JavaValue CallStatic(const JavaType& result, std::string_view method,
                         const std::vector<JavaValue>& args) override {
        // The shared pointer keeps this class, and the method found in it, alive through the call
        // even if Register replaces the class meanwhile.
        auto cls = runtime->Lookup(name);
        const DesktopClass::Method* found = cls->Find(method, args, result);
        if (!found) {
            throw JavaException("java.lang.NoSuchMethodError",
                                "no static method \"" + std::string(method) + DescribeTypes(TypesOf(args)) +
                                    " " + result.Name() + "\" in class " + Slashed(cls->Name()));
        }
        // Checked after the match, so a call with wrong kinds still reports NoSuchMethodError
        // rather than the forced failure.
        runtime->ThrowIfFailing(cls->Name(), method);
        // A method declared without a body yields nothing, which suits a void result and fails the
        // check below for any other.
        JavaValue value = found->body ? found->body(args) : JavaValue();
        if (!(value.Type() == result) && !(result.kind == JavaKind::Void)) {
            // A stand-in that answers with the wrong kind is a bug of the stand-in, not of the caller.
            throw JavaException(
                "java.lang.ClassCastException",
                "stand-in " + cls->Name() + "." + std::string(method) + " returned " + value.Type().Name());
        }
        // Whatever a void method's body returned is dropped here.
        return result.kind == JavaKind::Void ? JavaValue() : value;
    }

    JavaValue GetStatic(const JavaType& type, std::string_view field) override {
        auto cls = runtime->Lookup(name);
        const DesktopClass::Field* found = cls->FindField(field, type);
        if (!found) {
            throw JavaException("java.lang.NoSuchFieldError", std::string(field) + " of type " + type.Name() +
                                                                  " in class " + Slashed(cls->Name()));
        }
        return found->value;
    }

private:
    std::shared_ptr<DesktopRuntime> runtime;
    std::string name;
};

}  // namespace

DesktopRuntime::DesktopRuntime() = default;
DesktopRuntime::~DesktopRuntime() = default;

void DesktopRuntime::Register(DesktopClass cls) {
    std::lock_guard lock(mutex);
    std::string name = cls.Name();
    // The name was copied out first because the class is moved from here. Replacing the pointer
    // leaves the old class intact for calls that already hold it.
    classes[name] = std::make_shared<const DesktopClass>(std::move(cls));
}

void DesktopRuntime::RegisterInterface(DesktopInterface declared) {
    std::lock_guard lock(mutex);
    std::string name = declared.name;
    interfaces[name] = std::move(declared);
}

std::shared_ptr<JavaClassBackend> DesktopRuntime::FindClass(std::string_view dottedName) {
    auto cls = Lookup(dottedName);
    // The handle shares ownership of the runtime; shared_from_this throws when no shared pointer
    // owns it.
    return std::make_shared<DesktopClassHandle>(shared_from_this(), cls->Name());
}

std::shared_ptr<const DesktopClass> DesktopRuntime::Lookup(std::string_view dottedName) const {
    std::lock_guard lock(mutex);
    auto found = classes.find(dottedName);
    if (found == classes.end()) throw JavaException("java.lang.NoClassDefFoundError", Slashed(dottedName));
    return found->second;
}

void DesktopRuntime::Callback(const JavaValue& proxyValue, std::string method, std::vector<JavaValue> args) {
    // AsProxy runs on the calling thread, so a value that is not a proxy throws to the caller at
    // once, while a null proxy is queued and fails on the worker.
    worker.Post([this, proxy = proxyValue.AsProxy(), method = std::move(method), args = std::move(args)] {
        if (!proxy) {
            throw JavaException("java.lang.NullPointerException",
                                "cannot invoke \"" + method + "\" because the callback is null");
        }
        {
            // The lock ends with this block, before Invoke: the mutex is not recursive, and a
            // callback that calls a static method would otherwise block on it.
            std::lock_guard lock(mutex);
            auto declared = interfaces.find(proxy->InterfaceName());
            // An interface that was never registered is not checked, and the call goes straight to
            // the proxy.
            if (declared != interfaces.end()) {
                const auto& methods = declared->second.methods;
                bool fits =
                    std::any_of(methods.begin(), methods.end(), [&](const DesktopInterface::Method& m) {
                        return m.name == method && ArgumentsFit(m.parameters, args);
                    });
                if (!fits) {
                    throw JavaException("java.lang.AbstractMethodError",
                                        proxy->InterfaceName() + "." + method + DescribeTypes(TypesOf(args)));
                }
            }
        }
        proxy->Invoke(method, args);
    });
}

void DesktopRuntime::FailCalls(std::string className, std::string method, std::string javaClass,
                               std::string message) {
    std::lock_guard lock(mutex);
    failures[FailureKey(className, method)] = Failure{std::move(javaClass), std::move(message)};
    // Set while the lock is held and after the entry is stored, so a thread that sees the flag and
    // then locks finds the entry.
    anyFailures = true;
}

void DesktopRuntime::ClearFailures() {
    std::lock_guard lock(mutex);
    failures.clear();
    anyFailures = false;
}

void DesktopRuntime::ThrowIfFailing(std::string_view className, std::string_view method) const {
    // Spares ordinary calls the lock and the key string while no failure is set.
    if (!anyFailures) return;
    std::lock_guard lock(mutex);
    auto found = failures.find(FailureKey(className, method));
    if (found != failures.end()) throw JavaException(found->second.javaClass, found->second.message);
}

}  // namespace engine::android
