#pragma once
// The delivery record of one callback proxy: the service's callback (any of the seventeen shapes) and the
// delivery time. A time below zero (or not a number) delivers at once, on the thread the plug-in called
// from; zero or more hands the call to the frame loop, which runs it through the scheduler after that many
// seconds of unscaled time.
//
// Arguments are matched to the callback's parameters by position and kind, unconverted; a list that does not
// fit fails with ArgumentException on the calling thread, before anything is scheduled.

#include <vector>

#include "engine/platform/android/JavaValue.h"
#include "services/bridge/VxCallbackShapes.h"

class VxAndroidCallback {
public:
    void Setup(VxCallbackFunction callback, float t);

    const VxCallbackFunction& ProxyCallback() const { return proxyCallback; }
    float Time() const { return time; }

    /// Delivers an argument list to the held callback: at once or through the frame loop (see above).
    /// Nothing happens when the callback is empty.
    void DynamicInvoke(const std::vector<engine::android::JavaValue>& args) const;

    /// Calls the held callback now with `args`; throws ArgumentException when they do not fit its shape.
    void InvokeNow(const std::vector<engine::android::JavaValue>& args) const;
    /// Throws ArgumentException when `args` do not fit the held callback's shape.
    void CheckArguments(const std::vector<engine::android::JavaValue>& args) const;
    /// Whether there is a callback to call.
    bool HasCallback() const;

private:
    VxCallbackFunction proxyCallback;
    float time = -1.0f;
};
