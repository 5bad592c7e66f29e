#include "services/bridge/VxMainThreadDelivery.h"

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/bridge/VxAndroidJavaCallback.h"
#include "services/bridge/VxDelayedCallRunner.h"

namespace VxMainThreadDelivery {
namespace {

// Learnt the first time posted work runs: until then every request goes through the queue.
std::atomic<std::thread::id> mainThread{};

}  // namespace

bool IsMainThread() {
    return mainThread.load() == std::this_thread::get_id();
}

void Post(std::function<void()> work) {
    // The runtime is started before any plug-in call is made, and the plug-in's thread learns of the call
    // through its own synchronised queue, so reading the current runtime here is ordered after its start.
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    bool taken = runtime && runtime->MainThread()->Post([work = std::move(work)] {
        mainThread = std::this_thread::get_id();
        work();
    });
    if (!taken) engine::Log::Warning("A plug-in callback arrived with no engine running; it was dropped.");
}

void CallWithDelay(float seconds, std::function<void()> work) {
    Post([seconds, work = std::move(work)]() mutable {
        engine::GameObject* dummy = VxAndroidJavaCallback::AndroidJavaProxyCallback::EnsureDummyObject();
        auto* runner = dummy->GetComponent<VxDelayedCallRunner>();
        if (!runner) runner = dummy->AddComponent<VxDelayedCallRunner>();
        runner->CallWithDelay(seconds, std::move(work));
    });
}

}  // namespace VxMainThreadDelivery
