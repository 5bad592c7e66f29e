#pragma once
// A callback proxy as a plug-in call's argument.

#include <memory>

#include "engine/platform/android/JavaValue.h"
#include "services/bridge/VxAndroidJavaCallback.h"

inline engine::android::JavaValue Boxed(
    std::shared_ptr<VxAndroidJavaCallback::AndroidJavaProxyCallback> proxy) {
    return engine::android::JavaValue(std::shared_ptr<engine::android::AndroidJavaProxy>(std::move(proxy)));
}
