/*
 * Calls static Java methods and reads static fields through JNI, and carries calls the other way,
 * from Java proxies to C++ objects. FindClass hands out a JniClass; its CallStatic builds a
 * signature from the argument kinds, finds the method id, turns each argument into a jvalue, makes
 * the call and turns the answer back into a JavaValue. A proxy argument is entered in a
 * process-wide registry under a number that Java passes back to NativeInvoke and NativeRelease.
 * The shared cache of classes and method ids is filled once, by the JniBackend constructor, and
 * must be ready before these conversions run, because they read it.
 */
#include "engine/platform/android/jni/JniBackend.h"

#include <algorithm>
#include <array>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/platform/android/AndroidJavaProxy.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/jni/Utf16.h"

namespace engine::android {
namespace {

// Written with slashes because JNI's FindClass takes that form, not the dotted name.
constexpr const char* HandlerClass = "engine/platform/android/NativeInvocationHandler";
// Parameter kinds as NativeInvocationHandler numbers them.
enum HandlerKind : jint { KindBoolean = 1, KindInt = 2, KindLong = 3, KindString = 4, KindStringArray = 5 };

// The C++ proxies Java holds, by the handle their Java proxy carries. Java hands a handle from thread to
// thread (to its callback threads, to its cleaner) in ways C++ cannot see, so every use goes through this
// lock: it orders the proxy's creation before its calls and its release.
class ProxyRegistry {
public:
    // Handles count up from 1 and are not reused, so a late call with a released handle finds
    // nothing instead of reaching a newer proxy. Adding the same proxy twice gives two handles,
    // each with its own strong reference.
    jlong Add(std::shared_ptr<AndroidJavaProxy> proxy) {
        std::lock_guard lock(mutex);
        jlong handle = ++lastHandle;
        proxies.emplace(handle, std::move(proxy));
        return handle;
    }
    // Returns a shared_ptr copy made under the lock, so the caller's proxy stays alive even if
    // another thread removes the handle a moment later. An unknown handle gives null.
    std::shared_ptr<AndroidJavaProxy> Find(jlong handle) const {
        std::lock_guard lock(mutex);
        auto found = proxies.find(handle);
        return found == proxies.end() ? nullptr : found->second;
    }
    void Remove(jlong handle) {
        // Declared before the lock guard, so it is destroyed after the guard has unlocked. A proxy
        // whose destructor came back to this registry would otherwise deadlock on the
        // non-recursive mutex.
        std::shared_ptr<AndroidJavaProxy> released;  // destroyed outside the lock
        std::lock_guard lock(mutex);
        auto found = proxies.find(handle);
        if (found == proxies.end()) return;
        released = std::move(found->second);
        proxies.erase(found);
    }
    std::int64_t Count() const {
        std::lock_guard lock(mutex);
        return static_cast<std::int64_t>(proxies.size());
    }

private:
    mutable std::mutex mutex;
    jlong lastHandle = 0;
    std::unordered_map<jlong, std::shared_ptr<AndroidJavaProxy>> proxies;
};

// Built on first use; the language makes the initialisation of a local static safe when several
// threads arrive together.
ProxyRegistry& Proxies() {
    static ProxyRegistry registry;
    return registry;
}

// Turns "com.x.Y" into "com/x/Y", the form JNI wants in class lookups and descriptors.
std::string Slashed(std::string_view dottedName) {
    std::string name(dottedName);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// Classes and method ids used on every call, looked up once per JVM.
struct Cache {
    jclass string = nullptr;
    jclass boolean = nullptr;
    jclass integer = nullptr;
    jclass longClass = nullptr;
    jclass object = nullptr;
    jclass classClass = nullptr;
    jclass throwable = nullptr;
    jclass runtimeException = nullptr;
    jclass handler = nullptr;
    jmethodID booleanValue = nullptr;
    jmethodID intValue = nullptr;
    jmethodID longValue = nullptr;
    jmethodID getClass = nullptr;
    jmethodID getName = nullptr;
    jmethodID getMessage = nullptr;
    jmethodID createProxy = nullptr;
};

// One cache serves every JniBackend, which fits the single JVM a process may have. CheckException
// also reads it, and may do so while it is still partly filled.
Cache cache;
std::once_flag cacheOnce;

// FindClass returns a local reference, valid only in its frame and thread. The global one outlives
// both and keeps the class loaded, which the method ids taken from it depend on.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    JniBackend::CheckException(env);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Instance and static methods have separate lookups in JNI, and neither finds the other's methods.
// A missing method leaves a Java exception pending, which is raised here, so a returned id is
// usable.
jmethodID Method(JNIEnv* env, jclass cls, const char* name, const char* signature, bool isStatic = false) {
    jmethodID id =
        isStatic ? env->GetStaticMethodID(cls, name, signature) : env->GetMethodID(cls, name, signature);
    JniBackend::CheckException(env);
    return id;
}

jstring ToJavaString(JNIEnv* env, std::string_view text) {
    // Plain ASCII without NULs (bytes 1..127) reads the same in Java's modified UTF-8: no conversion needed.
    if (text.size() < 256 &&
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<signed char>(c) > 0; })) {
        char ascii[256];
        // NewStringUTF needs a terminated string, which a string_view does not promise, hence the
        // copy.
        text.copy(ascii, text.size());
        ascii[text.size()] = '\0';
        jstring result = env->NewStringUTF(ascii);
        JniBackend::CheckException(env);
        return result;
    }
    std::u16string units = Utf8ToUtf16(text);
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    JniBackend::CheckException(env);
    return result;
}

std::string FromJavaString(JNIEnv* env, jstring text) {
    // The length counts UTF-16 units, not characters: a character outside the basic plane counts
    // as 2. GetStringRegion copies into our own buffer, so there is nothing to release afterwards.
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    JniBackend::CheckException(env);
    return Utf16ToUtf8(units);
}

// Reads a string or null.
JavaValue StringValue(JNIEnv* env, jobject text) {
    if (!text) return JavaValue::NullString();
    return JavaValue(FromJavaString(env, static_cast<jstring>(text)));
}

JavaValue StringArrayValue(JNIEnv* env, jobject array) {
    if (!array) return JavaValue::NullStringArray();
    auto items = static_cast<jobjectArray>(array);
    jsize length = env->GetArrayLength(items);
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(items, i));
        JniBackend::CheckException(env);
        // A null element becomes an empty string, because the vector has no way to hold null. Only
        // the array as a whole keeps the difference between null and empty.
        values.push_back(item ? FromJavaString(env, item) : std::string());
        // Freed in each round, so an array of 1000 strings still holds one element reference at a
        // time rather than outgrowing the caller's frame.
        env->DeleteLocalRef(item);
    }
    return JavaValue(std::move(values));
}

// Interface names as global Java strings, made once per interface.
jstring InterfaceName(JNIEnv* env, const std::string& name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, jstring> names;
    // Held through the creation as well, so two threads asking for the same new name cannot both
    // make a global reference. The references stay in the map for later calls.
    std::lock_guard lock(mutex);
    auto found = names.find(name);
    if (found != names.end()) return found->second;
    jstring local = ToJavaString(env, name);
    auto global = static_cast<jstring>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    names.emplace(name, global);
    return global;
}

jobject ToJavaProxy(JNIEnv* env, const std::shared_ptr<AndroidJavaProxy>& proxy) {
    // Java owns one strong reference from here until its proxy is collected (nativeRelease).
    jstring name = InterfaceName(env, proxy->InterfaceName());
    // Registered before Java sees the handle, because the new Java proxy may be called from
    // another thread as soon as it exists.
    jlong handle = Proxies().Add(proxy);
    jobject result = env->CallStaticObjectMethod(cache.handler, cache.createProxy, name, handle);
    // With no Java proxy made, no release would ever come for this handle, so it is taken back
    // here. This has to precede CheckException, which throws and leaves the function.
    if (env->ExceptionCheck()) Proxies().Remove(handle);
    JniBackend::CheckException(env);
    return result;
}

// Object results are local references in the current frame, so the caller needs a frame that lasts
// until its Java call has returned. The union member set here must match the descriptor in the
// signature, as JNI reads the value by that signature.
jvalue ToJava(JNIEnv* env, const JavaValue& value) {
    jvalue out{};
    switch (value.Kind()) {
        case JavaKind::Boolean:
            out.z = value.AsBool() ? JNI_TRUE : JNI_FALSE;
            break;
        case JavaKind::Int:
            out.i = value.AsInt();
            break;
        case JavaKind::Long:
            out.j = value.AsLong();
            break;
        case JavaKind::String: {
            auto text = value.AsString();
            out.l = text ? ToJavaString(env, *text) : nullptr;
            break;
        }
        case JavaKind::StringArray: {
            auto items = value.AsStringArray();
            if (!items) break;
            jobjectArray array =
                env->NewObjectArray(static_cast<jsize>(items->size()), cache.string, nullptr);
            JniBackend::CheckException(env);
            for (std::size_t i = 0; i < items->size(); ++i) {
                jstring item = ToJavaString(env, (*items)[i]);
                env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
                env->DeleteLocalRef(item);
            }
            out.l = array;
            break;
        }
        case JavaKind::Proxy: {
            auto proxy = value.AsProxy();
            out.l = proxy ? ToJavaProxy(env, proxy) : nullptr;
            break;
        }
        case JavaKind::Void:
            throw ArgumentException("A void value cannot be an argument.", "args");
    }
    return out;
}

class JniClass : public JavaClassBackend {
public:
    JniClass(JavaVm& owner, std::string dottedName, jclass globalClass)
        : vm(owner), name(std::move(dottedName)), cls(globalClass) {}

    ~JniClass() override {
        // JavaVm::Env may not be used after shutdown, so a class object that outlives the JVM must
        // leave here.
        if (!JavaVm::IsRunning()) return;  // the JVM took its references with it
        vm.Env()->DeleteGlobalRef(cls);
    }

    const std::string& Name() const override { return name; }

    JavaValue CallStatic(const JavaType& result, std::string_view method,
                         const std::vector<JavaValue>& args) override {
        JNIEnv* env = vm.Env();
        // The method's key, "name(args)result", built in a buffer each thread reuses.
        thread_local std::string key;
        // For "show" with an int and a string and no result, the key becomes
        // "show(ILjava/lang/String;)V". Overloads therefore get separate cache entries. The buffer
        // is not read after MethodId returns, so a Java call that leads back into CallStatic on
        // this thread may overwrite it.
        key.assign(method);
        key += '(';
        for (const auto& arg : args) AppendDescriptor(key, arg);
        key += ')';
        AppendDescriptor(key, result);
        // Each argument leaves at most one local reference, and 8 more are reserved for
        // temporaries and the result. The answer is copied into a JavaValue before the frame ends.
        LocalFrame frame(env, static_cast<jint>(args.size()) + 8);
        jmethodID id = MethodId(env, method.size(), key);
        // Up to 8 arguments stay on the stack; a ninth moves them all to the heap vector. Both
        // live until the function ends, so argv stays valid during the call.
        std::array<jvalue, 8> few{};
        std::vector<jvalue> many;
        jvalue* argv = few.data();
        if (args.size() > few.size()) {
            many.resize(args.size());
            argv = many.data();
        }
        for (std::size_t i = 0; i < args.size(); ++i) argv[i] = ToJava(env, args[i]);
        JavaValue answer;
        // JNI has a separate call function for each result type, and using one that does not match
        // the signature is undefined. In each case the exception check comes before the value is
        // used, since a call that threw has no meaningful result. A void call returns a default
        // JavaValue.
        switch (result.kind) {
            case JavaKind::Void:
                env->CallStaticVoidMethodA(cls, id, argv);
                JniBackend::CheckException(env);
                break;
            case JavaKind::Boolean: {
                jboolean value = env->CallStaticBooleanMethodA(cls, id, argv);
                JniBackend::CheckException(env);
                answer = JavaValue(value == JNI_TRUE);
                break;
            }
            case JavaKind::Int: {
                jint value = env->CallStaticIntMethodA(cls, id, argv);
                JniBackend::CheckException(env);
                answer = JavaValue(static_cast<std::int32_t>(value));
                break;
            }
            case JavaKind::Long: {
                jlong value = env->CallStaticLongMethodA(cls, id, argv);
                JniBackend::CheckException(env);
                answer = JavaValue(static_cast<std::int64_t>(value));
                break;
            }
            case JavaKind::String:
            case JavaKind::StringArray:
            case JavaKind::Proxy: {
                jobject value = env->CallStaticObjectMethodA(cls, id, argv);
                JniBackend::CheckException(env);
                if (result.kind == JavaKind::String)
                    answer = StringValue(env, value);
                else if (result.kind == JavaKind::StringArray)
                    answer = StringArrayValue(env, value);
                else
                    throw NotSupportedException("Java objects cannot be returned as proxies.");
                break;
            }
        }
        return answer;
    }

    JavaValue GetStatic(const JavaType& type, std::string_view field) override {
        JNIEnv* env = vm.Env();
        LocalFrame frame(env, 8);
        // Copied because JNI needs a terminated name. The field id is looked up on each read,
        // unlike method ids, and a wrong name or type surfaces as a JavaException from the check
        // below.
        std::string fieldName(field);
        jfieldID id = env->GetStaticFieldID(cls, fieldName.c_str(), JniBackend::Descriptor(type).c_str());
        JniBackend::CheckException(env);
        switch (type.kind) {
            case JavaKind::Boolean:
                return JavaValue(env->GetStaticBooleanField(cls, id) == JNI_TRUE);
            case JavaKind::Int:
                return JavaValue(static_cast<std::int32_t>(env->GetStaticIntField(cls, id)));
            case JavaKind::Long:
                return JavaValue(static_cast<std::int64_t>(env->GetStaticLongField(cls, id)));
            case JavaKind::String:
                return StringValue(env, env->GetStaticObjectField(cls, id));
            case JavaKind::StringArray:
                return StringArrayValue(env, env->GetStaticObjectField(cls, id));
            default:
                throw NotSupportedException("Static fields are read as booleans, numbers or strings.");
        }
    }

private:
    // The kind decides, not the content, so a null string still yields the string descriptor and
    // selects the same overload as a non-null one. The common kinds append literals and avoid a
    // temporary string; a proxy takes its interface's name from the type.
    static void AppendDescriptor(std::string& key, const JavaValue& arg) {
        switch (arg.Kind()) {
            case JavaKind::Boolean:
                key += 'Z';
                return;
            case JavaKind::Int:
                key += 'I';
                return;
            case JavaKind::Long:
                key += 'J';
                return;
            case JavaKind::String:
                key += "Ljava/lang/String;";
                return;
            case JavaKind::StringArray:
                key += "[Ljava/lang/String;";
                return;
            default:
                key += JniBackend::Descriptor(arg.Type());
        }
    }
    static void AppendDescriptor(std::string& key, const JavaType& type) {
        key += JniBackend::Descriptor(type);
    }

    // `key` is the method's name (its first `nameLength` characters) followed by its signature.
    jmethodID MethodId(JNIEnv* env, std::size_t nameLength, const std::string& key) {
        {
            // The lock covers only the map, not the JNI lookup. Two threads may both look up a new
            // key, but they get the same id and the second emplace changes nothing.
            std::lock_guard lock(mutex);
            auto found = ids.find(key);
            if (found != ids.end()) return found->second;
        }
        std::string methodName = key.substr(0, nameLength);
        // For "show(I)V" with a name length of 4, the name is "show" and the signature "(I)V".
        std::string signature = key.substr(nameLength);
        // Throws when the method does not exist, before anything is stored, so a failed lookup is
        // tried afresh next time.
        jmethodID id = Method(env, cls, methodName.c_str(), signature.c_str(), /*isStatic=*/true);
        std::lock_guard lock(mutex);
        ids.emplace(key, id);
        return id;
    }

    JavaVm& vm;
    std::string name;
    jclass cls;
    std::mutex mutex;
    std::unordered_map<std::string, jmethodID> ids;
};

// Converts one argument of a proxy call from Java.
JavaValue FromJavaArgument(JNIEnv* env, jint kind, jobject arg) {
    switch (kind) {
        case KindBoolean: {
            jboolean value = env->CallBooleanMethod(arg, cache.booleanValue);
            JniBackend::CheckException(env);
            return JavaValue(value == JNI_TRUE);
        }
        case KindInt: {
            jint value = env->CallIntMethod(arg, cache.intValue);
            JniBackend::CheckException(env);
            return JavaValue(static_cast<std::int32_t>(value));
        }
        case KindLong: {
            jlong value = env->CallLongMethod(arg, cache.longValue);
            JniBackend::CheckException(env);
            return JavaValue(static_cast<std::int64_t>(value));
        }
        case KindString:
            return StringValue(env, arg);
        case KindStringArray:
            return StringArrayValue(env, arg);
        default:
            throw NotSupportedException("Proxy methods take booleans, numbers, strings and string arrays.");
    }
}

void ThrowIntoJava(JNIEnv* env, const std::string& message) {
    // Almost no JNI call is allowed while an exception is pending, so building a second one would
    // be an error, and the first is kept.
    if (env->ExceptionCheck()) return;  // a Java exception is already on its way
    jstring text = ToJavaString(env, message);
    jmethodID constructor = env->GetMethodID(cache.runtimeException, "<init>", "(Ljava/lang/String;)V");
    auto exception = static_cast<jthrowable>(env->NewObject(cache.runtimeException, constructor, text));
    // If the object could not be made, NewObject has left its own exception pending, and that one
    // reaches Java instead.
    if (exception) env->Throw(exception);
}

// NativeInvocationHandler.nativeInvoke: one call of Java on a C++ proxy.
void JNICALL NativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jintArray kinds,
                          jobjectArray args) {
    // Lives outside the try so that the message survives the unwinding. By the time a catch block
    // runs, the local frame has been popped, and the exception is then raised in the frame of the
    // native call itself.
    std::string failure;
    try {
        LocalFrame frame(env, 16);
        // This shared_ptr keeps the C++ object alive for the whole Invoke, even if its handle is
        // released meanwhile on another thread.
        auto proxy = Proxies().Find(handle);
        if (!proxy) throw InvalidOperationException("The proxy was released.");
        std::string name = FromJavaString(env, method);
        jsize count = env->GetArrayLength(kinds);
        std::vector<jint> kindList(static_cast<std::size_t>(count));
        env->GetIntArrayRegion(kinds, 0, count, kindList.data());
        std::vector<JavaValue> values;
        values.reserve(kindList.size());
        for (jsize i = 0; i < count; ++i) {
            jobject arg = env->GetObjectArrayElement(args, i);
            JniBackend::CheckException(env);
            values.push_back(FromJavaArgument(env, kindList[static_cast<std::size_t>(i)], arg));
            env->DeleteLocalRef(arg);
        }
        // Runs on whichever thread Java made the call from, with no registry lock held, so the
        // proxy may itself create or release proxies.
        proxy->Invoke(name, values);
        return;
    } catch (const std::exception& e) {
        failure = std::string("C++ exception: ") + e.what();
    } catch (...) {
        failure = "C++ exception of unknown type";
    }
    try {
        ThrowIntoJava(env, failure);
    } catch (...) {
        // The message could not be made; Java still learns that the call failed.
        env->ExceptionClear();
        env->ThrowNew(cache.runtimeException, "C++ exception");
    }
}

// NativeInvocationHandler.nativeRelease: Java collected a proxy.
void JNICALL NativeRelease(JNIEnv*, jclass, jlong handle) {
    // Drops the registry's reference; the C++ object is destroyed here, on the calling Java
    // thread, if it was the last one. An unknown handle is ignored.
    Proxies().Remove(handle);
}

// The classes come first because the method lookups below need them. An exception in the class
// lookups finds getName still null, so CheckException reports it with its default class name and
// an empty message.
void FillCache(JNIEnv* env) {
    LocalFrame frame(env, 16);
    cache.string = GlobalClass(env, "java/lang/String");
    cache.boolean = GlobalClass(env, "java/lang/Boolean");
    cache.integer = GlobalClass(env, "java/lang/Integer");
    cache.longClass = GlobalClass(env, "java/lang/Long");
    cache.object = GlobalClass(env, "java/lang/Object");
    cache.classClass = GlobalClass(env, "java/lang/Class");
    cache.throwable = GlobalClass(env, "java/lang/Throwable");
    cache.runtimeException = GlobalClass(env, "java/lang/RuntimeException");
    cache.handler = GlobalClass(env, HandlerClass);
    cache.booleanValue = Method(env, cache.boolean, "booleanValue", "()Z");
    cache.intValue = Method(env, cache.integer, "intValue", "()I");
    cache.longValue = Method(env, cache.longClass, "longValue", "()J");
    cache.getClass = Method(env, cache.object, "getClass", "()Ljava/lang/Class;");
    cache.getName = Method(env, cache.classClass, "getName", "()Ljava/lang/String;");
    cache.getMessage = Method(env, cache.throwable, "getMessage", "()Ljava/lang/String;");
    cache.createProxy =
        Method(env, cache.handler, "create", "(Ljava/lang/String;J)Ljava/lang/Object;", /*isStatic=*/true);
    // Names and signatures must match the native methods declared in the Java class, and each
    // signature must match its C++ function's parameters after the environment and class. "(J)V"
    // is one long, the handle. The casts are there because JNI declares these fields as non-const
    // char pointers.
    const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeInvoke"), const_cast<char*>("(JLjava/lang/String;[I[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&NativeInvoke)},
        {const_cast<char*>("nativeRelease"), const_cast<char*>("(J)V"),
         reinterpret_cast<void*>(&NativeRelease)},
    };
    env->RegisterNatives(cache.handler, natives, 2);
    JniBackend::CheckException(env);
}

}  // namespace

JniBackend::JniBackend(JavaVm& javaVm) : vm(javaVm) {
    // If FillCache throws, call_once leaves the flag unset, so the next JniBackend tries again.
    std::call_once(cacheOnce, [&] { FillCache(vm.Env()); });
}

JniBackend::~JniBackend() = default;

std::shared_ptr<JavaClassBackend> JniBackend::FindClass(std::string_view dottedName) {
    JNIEnv* env = vm.Env();
    LocalFrame frame(env, 4);
    std::string slashed = Slashed(dottedName);
    jclass local = env->FindClass(slashed.c_str());
    CheckException(env);
    // Must be made before the frame ends, as that frees the local reference. JniClass takes
    // ownership and deletes it in its destructor.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    return std::make_shared<JniClass>(vm, std::string(dottedName), global);
}

jobject JniBackend::NewJavaProxy(JNIEnv* env, const std::shared_ptr<AndroidJavaProxy>& proxy) {
    return ToJavaProxy(env, proxy);
}

std::int64_t JniBackend::LiveProxies() {
    return Proxies().Count();
}

void JniBackend::CheckException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // The exception must be cleared before Java can be asked about it, since method calls are not
    // allowed while one is pending. The local reference taken above keeps the object.
    env->ExceptionClear();
    std::string javaClass = "java.lang.Throwable";
    std::string message;
    if (cache.getName) {
        // Asking the exception for its class and message may itself fail; then the defaults stay.
        jobject cls = env->CallObjectMethod(thrown, cache.getClass);
        if (!env->ExceptionCheck() && cls) {
            auto name = static_cast<jstring>(env->CallObjectMethod(cls, cache.getName));
            if (!env->ExceptionCheck() && name) javaClass = FromJavaString(env, name);
            env->DeleteLocalRef(name);
        }
        // Clears a failure of getClass or getName, so that getMessage can still be tried and
        // nothing is left pending when the C++ exception is thrown.
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, cache.getMessage));
        if (!env->ExceptionCheck() && text) message = FromJavaString(env, text);
        env->ExceptionClear();
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(thrown);
    throw JavaException(std::move(javaClass), std::move(message));
}

std::string JniBackend::Descriptor(const JavaType& type) {
    switch (type.kind) {
        case JavaKind::Void:
            return "V";
        case JavaKind::Boolean:
            return "Z";
        case JavaKind::Int:
            return "I";
        case JavaKind::Long:
            return "J";
        case JavaKind::String:
            return "Ljava/lang/String;";
        case JavaKind::StringArray:
            return "[Ljava/lang/String;";
        case JavaKind::Proxy:
            // An interface "com.x.Y" gives "Lcom/x/Y;".
            return "L" + Slashed(type.interfaceName) + ";";
    }
    return "V";
}

}  // namespace engine::android
