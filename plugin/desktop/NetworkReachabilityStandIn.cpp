/*
 * Answers the game's network status queries and announces changes through its callback proxy. The
 * three registered methods share one ReachabilityState, which starts the connectivity watcher on
 * first use. Changes seen by the watcher and changes made by Force both reach the proxy through
 * AnnounceLocked. A forced status hides the machine's real one until -1 is set. Methods ending in
 * Locked expect the caller to hold the mutex.
 */
#include "plugin/desktop/NetworkReachabilityStandIn.h"

#include <memory>
#include <mutex>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "plugin/desktop/NetlinkConnectivity.h"

namespace vxkit {
namespace {

using engine::android::DesktopClass;
using engine::android::DesktopRuntime;
using engine::android::JavaKind;
using engine::android::JavaType;
using engine::android::JavaValue;

// The plug-in's status values: 0 not reachable, 1 mobile data, 2 Wi-Fi (or any local area network).
std::int32_t StatusOf(InternetReachability value) {
    // The cast depends on InternetReachability using these same numbers; renumbering the enum
    // would change what the game receives.
    return static_cast<std::int32_t>(value);
}

class ReachabilityState {
public:
    explicit ReachabilityState(std::weak_ptr<DesktopRuntime> owner) : runtime(std::move(owner)) {}

    // A later call replaces the proxy and leaves the running watcher alone. The current status is
    // not announced here; the game asks for it through Status.
    void Init(JavaValue newProxy) {
        std::lock_guard lock(mutex);
        proxy = std::move(newProxy);
        StartLocked();
    }

    std::int32_t Status() {
        std::lock_guard lock(mutex);
        StartLocked();
        return CurrentLocked();
    }

    // For tests and the tool: a status held whatever the machine says (-1 follows the machine again). A
    // change of what the game sees is announced as a real one would be.
    void Force(std::int32_t status) {
        if (status < -1 || status > 2) {
            throw engine::ArgumentOutOfRangeException("status", "A forced network status is -1, 0, 1 or 2");
        }
        std::lock_guard lock(mutex);
        StartLocked();
        // Comparing what the game sees before and after avoids false announcements. With the
        // machine at 2, Force(0) announces 0, a second Force(0) nothing, and Force(-1) announces 2
        // again.
        const std::int32_t before = CurrentLocked();
        forced = status;
        const std::int32_t after = CurrentLocked();
        if (after != before) AnnounceLocked(after);
    }

private:
    void StartLocked() {
        // One failure is final: later calls neither retry nor log again, and the status stays 0
        // unless forced.
        if (connectivity || failed) return;
        try {
            connectivity = std::make_unique<NetlinkConnectivity>([this](InternetReachability now) {
                // Runs on the watcher thread, possibly before make_unique returns; it then waits
                // for the mutex held by the method that started the watcher.
                std::lock_guard lock(mutex);
                // A real change under a forced status is not announced, but the watcher has stored
                // it, so Force(-1) picks it up.
                if (forced < 0) AnnounceLocked(StatusOf(now));
            });
        } catch (const engine::IOException& e) {
            failed = true;
            engine::Log::Warning(std::string("Network reachability: ") + e.what());
        }
    }

    std::int32_t CurrentLocked() const {
        if (forced >= 0) return forced;
        return connectivity ? StatusOf(connectivity->Current()) : 0;
    }

    void AnnounceLocked(std::int32_t status) {
        // The reference is weak because the runtime holds this state through its registered
        // methods; a shared one would keep both alive forever.
        auto owner = runtime.lock();
        if (owner && !proxy.IsNull() && proxy.Kind() == JavaKind::Proxy) {
            owner->Callback(proxy, "OnCallback", {JavaValue(status)});
        }
    }

    std::mutex mutex;
    std::weak_ptr<DesktopRuntime> runtime;
    std::int32_t forced = -1;
    JavaValue proxy;
    bool failed = false;
    // Last: its watcher is joined before the proxy it reads goes away.
    std::unique_ptr<NetlinkConnectivity> connectivity;
};

}  // namespace

void RegisterNetworkReachabilityStandIn(DesktopRuntime& runtime) {
    // The weak reference is empty unless a shared_ptr already owns the runtime, and then no change
    // would be announced.
    auto state = std::make_shared<ReachabilityState>(runtime.weak_from_this());
    DesktopClass cls(NetworkReachabilityClassName);
    cls.Static("VxNetworkReachabilityInit", {JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback")},
               JavaKind::Void, [state](const auto& args) {
                   state->Init(args[0]);
                   return JavaValue();
               });
    cls.Static("VxNetworkReachabilityNetworkStatus", {}, JavaKind::Int,
               [state](const auto&) { return JavaValue(state->Status()); });
    cls.Static(NetworkReachabilityForceMethod, {JavaKind::Int}, JavaKind::Void, [state](const auto& args) {
        state->Force(args[0].AsInt());
        return JavaValue();
    });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
