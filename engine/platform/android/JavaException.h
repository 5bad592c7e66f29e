#pragma once
// A Java exception surfacing in C++: the Java class name ("java.lang.NoSuchMethodError") and its message.
// Both back ends raise it for what fails on the Android side (a missing class or method, arguments that do
// not fit, an exception thrown by the plug-in), on the thread that made the call.

#include <string>

#include "engine/base/Exceptions.h"

namespace engine::android {

class JavaException : public Exception {
public:
    JavaException(std::string javaClass, std::string javaMessage);

    const std::string& JavaClass() const { return javaClass_; }
    const std::string& JavaMessage() const { return javaMessage_; }

private:
    std::string javaClass_;
    std::string javaMessage_;
};

}  // namespace engine::android
