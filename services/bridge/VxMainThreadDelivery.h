#pragma once
// The one way the bridge reaches the frame loop from the plug-in's thread: work posted to the engine's
// main-thread queue, and delayed callback calls handed to the scheduler there, owned by
// "AndroidCallbacksDummy" and timed in unscaled seconds. Safe to call from any thread.

#include <functional>

namespace VxMainThreadDelivery {

/// Whether the calling thread is the engine's main thread (the one running the frame loop).
bool IsMainThread();

/// Runs `work` on the main thread at the frame's main-thread point (dropped once the engine has stopped).
void Post(std::function<void()> work);

/// Calls `work` through the scheduler `seconds` (unscaled) after the request reaches the main thread; the
/// call belongs to "AndroidCallbacksDummy" and is dropped if that object is destroyed first.
void CallWithDelay(float seconds, std::function<void()> work);

}  // namespace VxMainThreadDelivery
