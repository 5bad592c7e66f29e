#include "services/bridge/VxMainThreadDelivery.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/scheduler/Scheduler.h"
#include "services/bridge/VxAndroidJavaCallback.h"

namespace VxMainThreadDelivery {
// The runtime is started before any plug-in call is made, and the plug-in's thread learns of the call
// through its own synchronised queue, so reading the current runtime from there is ordered after its start.
bool IsMainThread() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime && runtime->MainThread()->IsMainThread();
}

void Post(std::function<void()> work) {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    bool taken = runtime && runtime->MainThread()->Post(std::move(work));
    if (!taken) engine::Log::Warning("A plug-in callback arrived with no engine running; it was dropped.");
}

void CallWithDelay(float seconds, std::function<void()> work) {
    Post([seconds, work = std::move(work)]() mutable {
        engine::GameObject* dummy = VxAndroidJavaCallback::AndroidJavaProxyCallback::EnsureDummyObject();
        Scheduler::Instance()->CallMethodWithDelay(dummy, Scheduler::Handler(std::move(work)), seconds,
                                                   /*isNeedUnscaledDeltaTime=*/true);
    });
}

}  // namespace VxMainThreadDelivery
