#pragma once
// A handle to an Android-side class, looked up by its fully qualified dotted name through the interop back
// end installed at start-up (AndroidInterop::Install). Static calls go by method name with an argument list
// whose kinds select the overload; the result kind is part of the method's identity as on the device.
// Copies share the class. Safe to use from any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/platform/android/InteropBackend.h"
#include "engine/platform/android/JavaValue.h"

namespace engine::android {

class AndroidJavaClass {
public:
    /// Looks the class up; throws JavaException when the back end has no such class, and
    /// InvalidOperationException when no back end is installed.
    explicit AndroidJavaClass(std::string_view dottedName);
    explicit AndroidJavaClass(std::shared_ptr<JavaClassBackend> backend);

    const std::string& Name() const { return backend->Name(); }

    /// A void static method.
    void CallStatic(std::string_view method, const std::vector<JavaValue>& args = {}) const;
    /// A static method with a result of the given type; returns the value as the Java side gave it.
    JavaValue CallStatic(const JavaType& result, std::string_view method,
                         const std::vector<JavaValue>& args = {}) const;
    /// Typed results: bool, std::int32_t, std::int64_t, std::string (a null string reads as "").
    template <typename R>
    R CallStatic(std::string_view method, const std::vector<JavaValue>& args = {}) const;

    JavaValue GetStatic(const JavaType& type, std::string_view field) const;
    template <typename R>
    R GetStatic(std::string_view field) const;

private:
    std::shared_ptr<JavaClassBackend> backend;
};

template <typename R>
constexpr JavaKind KindOf() {
    if constexpr (std::is_same_v<R, bool>) return JavaKind::Boolean;
    if constexpr (std::is_same_v<R, std::int32_t>) return JavaKind::Int;
    if constexpr (std::is_same_v<R, std::int64_t>) return JavaKind::Long;
    if constexpr (std::is_same_v<R, std::string>) return JavaKind::String;
    if constexpr (std::is_same_v<R, std::vector<std::string>>) return JavaKind::StringArray;
}

template <typename R>
R Unbox(const JavaValue& value) {
    if constexpr (std::is_same_v<R, bool>) return value.AsBool();
    if constexpr (std::is_same_v<R, std::int32_t>) return value.AsInt();
    if constexpr (std::is_same_v<R, std::int64_t>) return value.AsLong();
    if constexpr (std::is_same_v<R, std::string>) return value.AsString().value_or(std::string());
    if constexpr (std::is_same_v<R, std::vector<std::string>>)
        return value.AsStringArray().value_or(std::vector<std::string>());
}

template <typename R>
R AndroidJavaClass::CallStatic(std::string_view method, const std::vector<JavaValue>& args) const {
    return Unbox<R>(backend->CallStatic(KindOf<R>(), method, args));
}

template <typename R>
R AndroidJavaClass::GetStatic(std::string_view field) const {
    return Unbox<R>(backend->GetStatic(KindOf<R>(), field));
}

}  // namespace engine::android
