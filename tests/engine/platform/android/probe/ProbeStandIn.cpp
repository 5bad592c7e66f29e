/*
 * Builds a desktop runtime whose probe class holds small static methods with answers a test can
 * predict from the arguments. Each method is a lambda that takes the argument list and returns a
 * JavaValue, an empty one where the declared kind is Void. Callbacks travel two ways: the shape
 * methods hand them to the plug-in, while the two CallNow methods invoke the proxy before they
 * return. The class is filled in completely before it is moved into the runtime.
 */
#include "tests/engine/platform/android/probe/ProbeStandIn.h"

#include <string>

#include "engine/platform/android/AndroidJavaProxy.h"
#include "engine/platform/android/JavaException.h"
#include "plugin/desktop/CallbackInterface.h"
#include "plugin/desktop/DesktopPlugin.h"

namespace vxkit::testing {

using engine::android::DesktopClass;
using engine::android::DesktopRuntime;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;

std::shared_ptr<DesktopRuntime> MakeProbeRuntime(const std::filesystem::path& folder) {
    auto runtime = MakeDesktopPlugin({folder});
    // The lambdas end up inside the runtime, so they capture a plain pointer; a captured
    // shared_ptr would let the runtime keep itself alive.
    DesktopRuntime* plugin = runtime.get();
    const JavaType callback = JavaType::Interface(std::string(CallbackInterfaceName));
    DesktopClass cls(ProbeClassName);
    const auto& shapes = CallbackShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::vector<JavaType> parameters{callback};
        parameters.insert(parameters.end(), shapes[i].begin(), shapes[i].end());
        // Method names count from 1, so shapes[0] becomes "VxProbeShape1".
        cls.Static(
            "VxProbeShape" + std::to_string(i + 1), parameters, JavaKind::Void, [plugin](const auto& args) {
                // args[0] is the proxy, so copying from begin() + 1 passes on the shape's own
                // arguments, or an empty list for an empty shape.
                plugin->Callback(args[0], "OnCallback", std::vector<JavaValue>(args.begin() + 1, args.end()));
                return JavaValue();
            });
    }
    cls.Static("VxProbeFlush", {}, JavaKind::Void, [plugin](const auto&) {
        plugin->Worker().WaitIdle();
        return JavaValue();
    });
    cls.Static("VxProbeEcho", {JavaKind::String}, JavaKind::String, [](const auto& args) { return args[0]; });
    cls.Static("VxProbeEchoArray", {JavaKind::StringArray}, JavaKind::StringArray,
               [](const auto& args) { return args[0]; });
    cls.Static("VxProbeIsNull", {JavaKind::String}, JavaKind::Boolean,
               [](const auto& args) { return JavaValue(args[0].IsNull()); });
    cls.Static("VxProbeIsNullArray", {JavaKind::StringArray}, JavaKind::Boolean,
               [](const auto& args) { return JavaValue(args[0].IsNull()); });
    cls.Static("VxProbeAdd", {JavaKind::Int, JavaKind::Int}, JavaKind::Int,
               [](const auto& args) {  // wraps around as Java's int does
                   // Signed overflow is undefined in C++, unsigned is not: 2147483647 + 1 becomes
                   // 2147483648 here, and the cast back gives -2147483648.
                   auto sum = static_cast<std::uint32_t>(args[0].AsInt()) +
                              static_cast<std::uint32_t>(args[1].AsInt());
                   return JavaValue(static_cast<std::int32_t>(sum));
               });
    cls.Static("VxProbeTwice", {JavaKind::Long}, JavaKind::Long,
               [](const auto& args) { return JavaValue(args[0].AsLong() * 2); });
    cls.Static("VxProbeNot", {JavaKind::Boolean}, JavaKind::Boolean,
               [](const auto& args) { return JavaValue(!args[0].AsBool()); });
    // The return type is spelled out because a body that only throws would be deduced as void. An
    // absent string becomes an empty message.
    cls.Static("VxProbeThrow", {JavaKind::String}, JavaKind::Void, [](const auto& args) -> JavaValue {
        throw engine::android::JavaException("java.lang.IllegalStateException",
                                             args[0].AsString().value_or(""));
    });
    // With no catch here, an exception from the proxy passes on to whoever called the method.
    cls.Static("VxProbeCallNow", {callback, JavaKind::String}, JavaKind::Void, [](const auto& args) {
        args[0].AsProxy()->Invoke("OnCallback", {args[1]});
        return JavaValue();
    });
    // Reports the outcome as text: "" when the proxy returned, or for a proxy that throws "boom",
    // "java.lang.RuntimeException: C++ exception: boom".
    cls.Static(
        "VxProbeCallNowCatching", {callback, JavaKind::String}, JavaKind::String, [](const auto& args) {
            try {
                args[0].AsProxy()->Invoke("OnCallback", {args[1]});
                return JavaValue("");
            } catch (const std::exception& e) {
                return JavaValue(std::string("java.lang.RuntimeException: C++ exception: ") + e.what());
            }
        });
    cls.StaticField("VERSION", JavaValue(7));
    cls.StaticField("NAME", JavaValue("probe"));
    runtime->Register(std::move(cls));
    return runtime;
}

}  // namespace vxkit::testing
