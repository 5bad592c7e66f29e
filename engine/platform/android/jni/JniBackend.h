#pragma once
// The JNI back end of the interop layer: the plug-in's Java classes in the embedded JVM. Every rule of
// talking to Java lives in JniBackend.cpp:
//   - each thread uses its own environment (JavaVm::Env attaches native threads);
//   - each call and each dispatch from Java runs inside a local-reference frame;
//   - classes are held by global references, method ids are cached per class and signature;
//   - strings cross as UTF-16, so embedded NULs and characters beyond the basic plane survive;
//   - after every call into Java the pending exception is checked, cleared and raised as a JavaException;
//   - a C++ exception in a proxy's Invoke is caught in the dispatch and thrown into Java as a
//     java.lang.RuntimeException, never unwinding through Java frames;
//   - a proxy handed to Java keeps its C++ object alive until Java collects the Java proxy.
// The interop helper class (engine.platform.android.NativeInvocationHandler) must be on the class path.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/platform/android/InteropBackend.h"
#include "engine/platform/android/jni/JavaVm.h"

namespace engine::android {

class AndroidJavaProxy;

class JniBackend : public InteropBackend {
public:
    /// Binds the native side of the proxy helper in `vm`. Throws JavaException when the helper is missing.
    explicit JniBackend(JavaVm& vm);
    ~JniBackend() override;

    std::string_view BackendName() const override { return "jni"; }
    /// Throws JavaException "java.lang.NoClassDefFoundError" for an unknown class.
    std::shared_ptr<JavaClassBackend> FindClass(std::string_view dottedName) override;

    /// A Java proxy (a local reference) implementing `proxy`'s interface and calling it; Java holds the C++
    /// proxy until it collects the Java one. Throws JavaException when the interface is unknown.
    static jobject NewJavaProxy(JNIEnv* env, const std::shared_ptr<AndroidJavaProxy>& proxy);

    /// C++ proxies that Java still holds (released as Java collects them).
    static std::int64_t LiveProxies();

    /// Raises a pending Java exception as a JavaException (clearing it); nothing when none is pending.
    static void CheckException(JNIEnv* env);

    /// The JNI descriptor of a type: "I", "Ljava/lang/String;", "[Ljava/lang/String;", "Lcom/x/Y;".
    static std::string Descriptor(const JavaType& type);

private:
    JavaVm& vm;
};

}  // namespace engine::android
