#pragma once
// One stand-in plug-in class for the desktop runtime: its static methods, each declaring its parameter types
// and result type, and its static fields. A call must match a declared method exactly (name, every argument's
// kind, proxies of the declared interface, the result type), as a Java method is identified on the device;
// anything else fails with "java.lang.NoSuchMethodError".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/android/JavaValue.h"

namespace engine::android {

class DesktopClass {
public:
    using Body = std::function<JavaValue(const std::vector<JavaValue>& args)>;

    struct Method {
        std::string name;
        std::vector<JavaType> parameters;
        JavaType result;
        Body body;
    };

    struct Field {
        std::string name;
        JavaValue value;
    };

    /// `dottedName`: the class's fully qualified name.
    explicit DesktopClass(std::string dottedName) : name(std::move(dottedName)) {}

    const std::string& Name() const { return name; }

    /// Declares a static method; the body returns a value of the result type (nothing for void).
    DesktopClass& Static(std::string method, std::vector<JavaType> parameters, JavaType result, Body body);
    /// Declares a static field of the value's type.
    DesktopClass& StaticField(std::string field, JavaValue value);

    /// The method of that name whose parameters fit `args` and whose result is `result`; null when none.
    const Method* Find(std::string_view method, const std::vector<JavaValue>& args,
                       const JavaType& result) const;
    const Field* FindField(std::string_view field, const JavaType& type) const;
    const std::vector<Method>& Methods() const { return methods; }

private:
    std::string name;
    std::vector<Method> methods;
    std::vector<Field> fields;
};

// Whether an argument list fits declared parameter types exactly (kinds, and proxy interfaces).
bool ArgumentsFit(const std::vector<JavaType>& parameters, const std::vector<JavaValue>& args);

}  // namespace engine::android
