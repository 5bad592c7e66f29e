#pragma once
// Base of the objects that implement an Android-side interface in C++. The interop back end hands the
// plug-in a stand-in for the interface; every call the plug-in makes on it arrives here as (method name,
// typed arguments), on the thread the plug-in called from.
//
// Invoke may throw: the back end catches the exception at the thread boundary (logged by the desktop
// stand-in's worker, raised as a Java exception by the JNI dispatch), so it never crosses into the plug-in's
// frames and never ends the process.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/JavaValue.h"

namespace engine::android {

class AndroidJavaProxy {
public:
    // `interfaceName` is the interface's fully qualified dotted name.
    explicit AndroidJavaProxy(std::string interfaceName) : javaInterface(std::move(interfaceName)) {}
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& InterfaceName() const { return javaInterface; }

    /// One call of the plug-in on the interface. Returns the method's result (nothing for a void method).
    virtual JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

private:
    std::string javaInterface;
};

}  // namespace engine::android
