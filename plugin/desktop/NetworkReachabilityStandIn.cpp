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
    return static_cast<std::int32_t>(value);
}

class ReachabilityState {
public:
    explicit ReachabilityState(std::weak_ptr<DesktopRuntime> owner) : runtime(std::move(owner)) {}

    void Init(JavaValue newProxy) {
        std::lock_guard lock(mutex);
        proxy = std::move(newProxy);
        StartLocked();
    }

    std::int32_t Status() {
        std::lock_guard lock(mutex);
        StartLocked();
        return connectivity ? StatusOf(connectivity->Current()) : 0;
    }

private:
    void StartLocked() {
        if (connectivity || failed) return;
        try {
            connectivity = std::make_unique<NetlinkConnectivity>([this](InternetReachability now) {
                std::lock_guard lock(mutex);
                auto owner = runtime.lock();
                if (owner && !proxy.IsNull() && proxy.Kind() == JavaKind::Proxy) {
                    owner->Callback(proxy, "OnCallback", {JavaValue(StatusOf(now))});
                }
            });
        } catch (const engine::IOException& e) {
            failed = true;
            engine::Log::Warning(std::string("Network reachability: ") + e.what());
        }
    }

    std::mutex mutex;
    std::weak_ptr<DesktopRuntime> runtime;
    JavaValue proxy;
    bool failed = false;
    // Last: its watcher is joined before the proxy it reads goes away.
    std::unique_ptr<NetlinkConnectivity> connectivity;
};

}  // namespace

void RegisterNetworkReachabilityStandIn(DesktopRuntime& runtime) {
    auto state = std::make_shared<ReachabilityState>(runtime.weak_from_this());
    DesktopClass cls(NetworkReachabilityClassName);
    cls.Static("VxNetworkReachabilityInit", {JavaType::Interface("com.vxkit.VxActivity.IVxKitCallback")},
               JavaKind::Void, [state](const auto& args) {
                   state->Init(args[0]);
                   return JavaValue();
               });
    cls.Static("VxNetworkReachabilityNetworkStatus", {}, JavaKind::Int,
               [state](const auto&) { return JavaValue(state->Status()); });
    runtime.Register(std::move(cls));
}

}  // namespace vxkit
