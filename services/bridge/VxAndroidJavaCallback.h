#pragma once
// Callback proxies: what a service passes to the plug-in in place of its own callback. The plug-in calls the
// proxy's OnCallback overload that matches the callback's shape, any number of times, on a thread of its own;
// the proxy hands the arguments to its VxAndroidCallback, which delivers at once (time below zero, what every
// service passes) or through the frame loop (time zero or more).
//
//   auto proxy = VxAndroidJavaCallback::ProxyCallback([](bool signedIn) { ... }, -1);
//   VxAndroidJavaSingletone<VxSocialGPGS>::CallStatic("VxSocialGPGSInit", {proxy});
//
// The shape is picked from the callable's parameter list at compile time (see VxCallbackShapes.h).
//
// "AndroidCallbacksDummy" is the scene object that owns delayed deliveries. It is made and checked on the
// main thread only: a proxy built there makes it when it is missing; one built on another thread asks the
// main thread to, and every delayed delivery makes sure of it again before it is scheduled. It does not
// survive scene loads; the next proxy or delayed delivery after its destruction makes a new one.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/android/AndroidJavaProxy.h"
#include "services/bridge/VxAndroidCallback.h"
#include "services/bridge/VxCallbackShapes.h"

class VxAndroidJavaCallback {
public:
    class AndroidJavaProxyCallback : public engine::android::AndroidJavaProxy {
    public:
        static constexpr std::string_view VXKIT_INTERFACE_CALLBACK = "com.vxkit.VxActivity.IVxKitCallback";
        static constexpr std::string_view DummyObjectName = "AndroidCallbacksDummy";

        AndroidJavaProxyCallback(VxCallbackFunction callback, float time);

        /// The plug-in's call: "OnCallback" with the arguments of one of the seventeen overloads.
        engine::android::JavaValue Invoke(std::string_view method,
                                          const std::vector<engine::android::JavaValue>& args) override;
        /// The same, as the plug-in's OnCallback overloads all end up here.
        void OnCallback(const std::vector<engine::android::JavaValue>& args);

        const std::shared_ptr<VxAndroidCallback>& ProxyCallback() const { return proxyCallback; }

        /// The owner of delayed deliveries, made when missing. Main thread only.
        static engine::GameObject* EnsureDummyObject();
        /// The current owner, or null when none was made or it was destroyed. Main thread only.
        static engine::GameObject* DummyObject();

    private:
        std::shared_ptr<VxAndroidCallback> proxyCallback;
    };

    /// A new proxy around `callback` (any callable of one of the seventeen shapes, or a VxCallbackFunction).
    template <class F>
    static std::shared_ptr<AndroidJavaProxyCallback> ProxyCallback(F&& callback, float time) {
        if constexpr (std::is_same_v<std::decay_t<F>, VxCallbackFunction>) {
            return std::make_shared<AndroidJavaProxyCallback>(std::forward<F>(callback), time);
        } else {
            return std::make_shared<AndroidJavaProxyCallback>(
                MakeVxCallbackFunction(std::forward<F>(callback)), time);
        }
    }
};
