/*
 * Reads the wall clock in seconds and measures elapsed time from a starting point that the first
 * call of timeSinceLaunch fixes; calling time alone does not set it.
 */
#include "foundation/utilities/SystemTime.h"

#include <chrono>

#include "engine/base/DateTime.h"

struct SystemTime::Launch {
    double _timeAtLaunch;  // wall clock, seconds
    std::chrono::steady_clock::time_point monotonic;
};

const SystemTime::Launch& SystemTime::AtLaunch() {
    static const Launch launch{time(), std::chrono::steady_clock::now()};
    return launch;
}

double SystemTime::time() {
    return static_cast<double>(engine::DateTime::Now().Ticks()) * 1e-7;
}

double SystemTime::timeSinceLaunch() {
    // Taken before the clock is read below; otherwise the first result could be negative.
    const Launch& launch = AtLaunch();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - launch.monotonic).count();
}
