#pragma once
// The process's embedded JVM. JNI allows one JVM per process, created once and never again after it is
// destroyed, so Start creates it on the first call and later calls return the same one; Shutdown destroys
// it at the end of the program (after that every use throws).
//
// Env() gives the calling thread's JNI environment: a thread the JVM does not know yet is attached (as a
// daemon, so it never holds up shutdown) on first use and detached when the thread ends. Threads the JVM
// made itself (the plug-in's callbacks) are used as they are.

#include <jni.h>

#include <string>
#include <vector>

namespace engine::android {

struct JavaVmOptions {
    // Folders and jars of the Java classes (the interop helper's jar is added by the JNI back end's users).
    std::vector<std::string> classPath;
    // Further JVM options ("-Xmx128m", "-Xcheck:jni").
    std::vector<std::string> options;
};

class JavaVm {
public:
    /// Creates the JVM on the first call; later calls ignore `options` and return it. Throws
    /// InvalidOperationException when it was shut down, and when the JVM cannot be created.
    static JavaVm& Start(const JavaVmOptions& options);
    static bool IsRunning();
    /// The running JVM; throws InvalidOperationException when there is none.
    static JavaVm& Get();
    /// Destroys the JVM (waits for its non-daemon threads). The process cannot start another one.
    static void Shutdown();

    /// The calling thread's environment, attaching the thread on first use.
    JNIEnv* Env();
    JavaVM* Raw() const { return vm; }

private:
    explicit JavaVm(JavaVM* created) : vm(created) {}
    JavaVM* vm;
};

// A local-reference frame: every local reference made while it lives is freed when it ends. Each call into
// Java and each dispatch out of it runs inside one, so no thread's references grow with the number of calls.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity);
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env;
};

}  // namespace engine::android
