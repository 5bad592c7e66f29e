// molaris-bench-bridge: one round trip over the plug-in bridge — a static call with a string argument and a
// callback proxy, the plug-in calling the callback back at once — on the desktop stand-in and over JNI into
// the embedded JVM, and the same call written by hand in raw JNI (cached class and method ids, a local
// frame, the same proxy helper) in the same run.
//
// Last lines: stand_in_call_us=X, jni_call_us=Y, jni_vs_raw_jni_ratio=Y/raw (goal <= 1.5).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/android/AndroidJavaClass.h"
#include "engine/platform/android/AndroidJavaProxy.h"
#include "engine/platform/android/desktop/DesktopRuntime.h"
#include "engine/platform/android/jni/JavaVm.h"
#include "engine/platform/android/jni/JniBackend.h"
#include "plugin/desktop/CallbackInterface.h"

namespace {

using namespace engine::android;

constexpr const char* BenchClass = "com.vxkit.VxBench.VxBench";
constexpr const char* Method = "VxBenchRoundTrip";
const std::string Message = "{\"leaderboard\":\"tooth\",\"score\":12}";

class CountingProxy : public AndroidJavaProxy {
public:
    CountingProxy() : AndroidJavaProxy(std::string(vxkit::CallbackInterfaceName)) {}
    JavaValue Invoke(std::string_view, const std::vector<JavaValue>& args) override {
        calls += args.size();
        return {};
    }
    std::size_t calls = 0;
};

JavaVm& Jvm() {
    return JavaVm::Start({{MOLARIS_INTEROP_JAR, MOLARIS_PLUGIN_JAR, MOLARIS_BENCH_JAR}, {}});
}

void BM_StandInCall(benchmark::State& state) {
    auto runtime = std::make_shared<DesktopRuntime>();
    runtime->RegisterInterface(vxkit::CallbackInterface());
    DesktopClass cls(BenchClass);
    cls.Static(Method, {JavaType::Interface(std::string(vxkit::CallbackInterfaceName)), JavaKind::String},
               JavaKind::Void, [](const std::vector<JavaValue>& args) {
                   args[0].AsProxy()->Invoke("OnCallback", {args[1]});
                   return JavaValue();
               });
    runtime->Register(std::move(cls));
    AndroidJavaClass bench(runtime->FindClass(BenchClass));
    for (auto _ : state) {
        auto proxy = std::make_shared<CountingProxy>();
        bench.CallStatic(Method, {JavaValue(proxy), Message});
        benchmark::DoNotOptimize(proxy->calls);
    }
}

void BM_JniCall(benchmark::State& state) {
    JniBackend backend(Jvm());
    AndroidJavaClass bench(backend.FindClass(BenchClass));
    for (auto _ : state) {
        auto proxy = std::make_shared<CountingProxy>();
        bench.CallStatic(Method, {JavaValue(proxy), Message});
        benchmark::DoNotOptimize(proxy->calls);
    }
}

// The same call as a hand-written JNI user would make it: class and method id cached, the string through
// NewStringUTF, the callback a Java proxy made by the interop helper (as in the back end), one local frame
// and one exception check.
void BM_RawJniCall(benchmark::State& state) {
    JniBackend backend(Jvm());
    JNIEnv* env = Jvm().Env();
    auto cls = static_cast<jclass>(env->NewGlobalRef(env->FindClass("com/vxkit/VxBench/VxBench")));
    jmethodID method =
        env->GetStaticMethodID(cls, Method, "(Lcom/vxkit/VxActivity/IVxKitCallback;Ljava/lang/String;)V");
    for (auto _ : state) {
        auto proxy = std::make_shared<CountingProxy>();
        env->PushLocalFrame(8);
        jobject javaProxy = JniBackend::NewJavaProxy(env, proxy);
        jstring text = env->NewStringUTF(Message.c_str());
        env->CallStaticVoidMethod(cls, method, javaProxy, text);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            state.SkipWithError("the raw call threw");
        }
        env->PopLocalFrame(nullptr);
        benchmark::DoNotOptimize(proxy->calls);
    }
    env->DeleteGlobalRef(cls);
}

BENCHMARK(BM_StandInCall)->Repetitions(5);
BENCHMARK(BM_JniCall)->Repetitions(5);
BENCHMARK(BM_RawJniCall)->Repetitions(5);

// Keeps the console output and remembers each benchmark's best time per iteration in microseconds.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            double us = run.GetAdjustedRealTime() *
                        benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto [entry, added] = microseconds.emplace(run.run_name.function_name, us);
            if (!added && us < entry->second) entry->second = us;  // the best of the repetitions
        }
    }
    std::map<std::string, double> microseconds;
};

// Lets the JVM compile the proxy and dispatch paths before anything is timed, so neither JNI benchmark pays
// for the warm-up of the other.
void WarmUpJvm() {
    JniBackend backend(Jvm());
    AndroidJavaClass bench(backend.FindClass(BenchClass));
    for (int i = 0; i < 50000; ++i)
        bench.CallStatic(Method, {JavaValue(std::make_shared<CountingProxy>()), Message});
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WarmUpJvm();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto time = [&](const char* name) {
        auto found = reporter.microseconds.find(name);
        return found == reporter.microseconds.end() ? 0.0 : found->second;
    };
    double raw = time("BM_RawJniCall");
    std::printf("stand_in_call_us=%.3f\n", time("BM_StandInCall"));
    std::printf("jni_call_us=%.3f\n", time("BM_JniCall"));
    std::printf("jni_vs_raw_jni_ratio=%.3f\n", raw > 0 ? time("BM_JniCall") / raw : 0.0);
    JavaVm::Shutdown();
    return 0;
}
