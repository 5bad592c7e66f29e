#pragma once
// The behaviour on "AndroidCallbacksDummy" that runs delayed callback deliveries: each one a routine that
// waits its seconds of unscaled time and then calls. The routines belong to the dummy, so a delivery still
// waiting when the dummy is destroyed (a scene load) never runs.

#include <functional>

#include "engine/core/Behaviour.h"

class VxDelayedCallRunner : public engine::Behaviour {
public:
    VxDelayedCallRunner() = default;
    VxDelayedCallRunner(const VxDelayedCallRunner&) = default;

    /// Calls `work` `seconds` of unscaled time from now, in the frame loop. Main thread only.
    void CallWithDelay(float seconds, std::function<void()> work);
};
