#pragma once
// The interface each interop back end implements (the desktop stand-in runtime, JNI into a JVM): look a class
// up by its dotted name, and on a class call static methods and read static fields with exact kinds.
//
// A back end is called from any thread. Failures are JavaExceptions: "java.lang.NoClassDefFoundError" for a
// missing class, "java.lang.NoSuchMethodError" / "java.lang.NoSuchFieldError" when no method or field has
// that name and those kinds, and whatever the Java side throws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/JavaValue.h"

namespace engine::android {

class JavaClassBackend {
public:
    virtual ~JavaClassBackend() = default;
    virtual const std::string& Name() const = 0;
    /// Calls the static method `method` whose parameters are the argument kinds and whose result is `result`.
    virtual JavaValue CallStatic(const JavaType& result, std::string_view method,
                                 const std::vector<JavaValue>& args) = 0;
    /// Reads the static field `field` of type `type`.
    virtual JavaValue GetStatic(const JavaType& type, std::string_view field) = 0;
};

class InteropBackend {
public:
    virtual ~InteropBackend() = default;
    /// "desktop" or "jni".
    virtual std::string_view BackendName() const = 0;
    /// The class of that dotted name ("com.vxkit.VxActivity.VxActivity"); throws when there is none.
    virtual std::shared_ptr<JavaClassBackend> FindClass(std::string_view dottedName) = 0;
};

}  // namespace engine::android
