/*
 * Receives the plug-in's OnCallback calls and passes their arguments to the VxAndroidCallback that
 * the constructor sets up. It also keeps the one scene object shared by all proxies, which is
 * created on the main thread only.
 */
#include "services/bridge/VxAndroidJavaCallback.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "services/bridge/VxMainThreadDelivery.h"

namespace {

// Main thread only.
engine::Ref<engine::GameObject>& Dummy() {
    static engine::Ref<engine::GameObject> dummy;
    return dummy;
}

}  // namespace

using Proxy = VxAndroidJavaCallback::AndroidJavaProxyCallback;

Proxy::AndroidJavaProxyCallback(VxCallbackFunction callback, float time)
    : AndroidJavaProxy(std::string(VXKIT_INTERFACE_CALLBACK)),
      proxyCallback(std::make_shared<VxAndroidCallback>()) {
    if (VxMainThreadDelivery::IsMainThread())
        EnsureDummyObject();
    else
        VxMainThreadDelivery::Post([] { EnsureDummyObject(); });
    proxyCallback->Setup(std::move(callback), time);
}

engine::android::JavaValue Proxy::Invoke(std::string_view method,
                                         const std::vector<engine::android::JavaValue>& args) {
    if (method != "OnCallback") {
        throw engine::NotSupportedException("The callback interface has no method " + std::string(method) +
                                            ".");
    }
    OnCallback(args);
    // An empty value, as the callback has no result for Java.
    return {};
}

void Proxy::OnCallback(const std::vector<engine::android::JavaValue>& args) {
    if (!proxyCallback) return;
    proxyCallback->DynamicInvoke(args);
}

engine::GameObject* Proxy::EnsureDummyObject() {
    auto& dummy = Dummy();
    // Creates again after a scene load destroyed the object; otherwise the existing one is reused.
    if (!dummy) dummy = engine::GameObject::Create(std::string(DummyObjectName));
    return dummy.Get();
}

engine::GameObject* Proxy::DummyObject() {
    return Dummy().Get();
}
