#include "engine/platform/sdl/FramePacer.h"

namespace engine {

FramePacer::FramePacer(int refreshHz, bool vsync)
    : period(1.0 / static_cast<double>(refreshHz > 0 ? refreshHz : kDefaultRefreshHz)), vsync(vsync) {}

double FramePacer::Wait(double frameSeconds) {
    if (vsync) {
        // A present that waits makes frames last about a refresh; a run of much shorter ones means it does
        // not.
        fastFrames = frameSeconds < period * 0.5 ? fastFrames + 1 : 0;
        if (fastFrames < kFastFramesToDistrust) return 0.0;
        vsync = false;
    }
    return frameSeconds < period ? period - frameSeconds : 0.0;
}

}  // namespace engine
