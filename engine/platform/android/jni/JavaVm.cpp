/*
 * Owns the process's single JVM and gives each thread its JNI environment. Start creates the JVM
 * once and later calls return the same one, ignoring their options; after Shutdown it cannot be
 * started again. Env attaches a thread on first use, and a thread-local object detaches it when
 * the thread ends.
 */
#include "engine/platform/android/jni/JavaVm.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/base/Exceptions.h"

namespace engine::android {
namespace {

std::mutex startMutex;
std::unique_ptr<JavaVm> running;
std::atomic<JavaVM*> liveVm = nullptr;  // read by threads detaching at exit
bool wasShutDown = false;

// Detaches the thread at its end if this code attached it.
struct ThreadAttachment {
    JavaVM* attachedTo = nullptr;
    ~ThreadAttachment() {
        // Skipped once the JVM is shut down, since the stored pointer must not be used then.
        if (attachedTo && liveVm.load() == attachedTo) attachedTo->DetachCurrentThread();
    }
};

thread_local ThreadAttachment attachment;

}  // namespace

JavaVm& JavaVm::Start(const JavaVmOptions& options) {
    std::lock_guard lock(startMutex);
    if (running) return *running;
    if (wasShutDown) throw InvalidOperationException("The JVM was shut down; a process can start only one.");
    std::vector<std::string> texts;
    std::string classPath = "-Djava.class.path=";
    for (std::size_t i = 0; i < options.classPath.size(); ++i)
        classPath += (i ? ":" : "") + options.classPath[i];
    texts.push_back(classPath);
    texts.insert(texts.end(), options.options.begin(), options.options.end());
    std::vector<JavaVMOption> jvmOptions(texts.size());
    // The options point into these strings, so the list must not change from here until the JVM is
    // created.
    for (std::size_t i = 0; i < texts.size(); ++i) jvmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    // An unrecognized option makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK)
        throw InvalidOperationException("The JVM could not be created (" + std::to_string(result) + ").");
    running.reset(new JavaVm(vm));
    liveVm = vm;
    return *running;
}

bool JavaVm::IsRunning() {
    std::lock_guard lock(startMutex);
    return running != nullptr;
}

JavaVm& JavaVm::Get() {
    std::lock_guard lock(startMutex);
    if (!running) throw InvalidOperationException("The JVM is not running.");
    return *running;
}

void JavaVm::Shutdown() {
    std::lock_guard lock(startMutex);
    if (!running) return;
    // Cleared before the JVM is destroyed, so threads that end afterwards do not try to detach.
    liveVm = nullptr;
    running->vm->DestroyJavaVM();
    running.reset();
    wasShutDown = true;
}

JNIEnv* JavaVm::Env() {
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) throw InvalidOperationException("The JVM refused this thread's environment.");
    // Attached as a daemon because DestroyJavaVM waits for non-daemon threads to finish.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        throw InvalidOperationException("The thread could not be attached to the JVM.");
    // Recorded only for threads attached here; one that was attached already returned above and is
    // left for its owner to detach.
    attachment.attachedTo = vm;
    return env;
}

LocalFrame::LocalFrame(JNIEnv* frameEnv, jint capacity) : env(frameEnv) {
    if (env->PushLocalFrame(capacity) != JNI_OK) {
        // A failed push leaves a Java OutOfMemoryError pending, which must be cleared before this
        // thread makes ordinary JNI calls again.
        env->ExceptionClear();
        throw InvalidOperationException("Out of JNI local references.");
    }
}

}  // namespace engine::android
