/*
 * Forwards static calls and field reads to a class back end found once, at construction.
 * Installing another interop back end later does not redirect existing handles.
 */
#include "engine/platform/android/AndroidJavaClass.h"

#include "engine/base/Exceptions.h"
#include "engine/platform/android/AndroidInterop.h"

namespace engine::android {

AndroidJavaClass::AndroidJavaClass(std::string_view dottedName)
    : backend(AndroidInterop::Current()->FindClass(dottedName)) {}

AndroidJavaClass::AndroidJavaClass(std::shared_ptr<JavaClassBackend> classBackend)
    : backend(std::move(classBackend)) {
    // Checked here because the methods use the pointer without testing it.
    if (!backend) throw ArgumentNullException("backend");
}

void AndroidJavaClass::CallStatic(std::string_view method, const std::vector<JavaValue>& args) const {
    // The Void kind is part of the method look-up; the returned value is dropped.
    backend->CallStatic(JavaKind::Void, method, args);
}

JavaValue AndroidJavaClass::CallStatic(const JavaType& result, std::string_view method,
                                       const std::vector<JavaValue>& args) const {
    return backend->CallStatic(result, method, args);
}

JavaValue AndroidJavaClass::GetStatic(const JavaType& type, std::string_view field) const {
    return backend->GetStatic(type, field);
}

}  // namespace engine::android
