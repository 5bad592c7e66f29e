#pragma once
// Keeps the window's loop from running faster than the display refreshes when presenting the frame does not
// wait for the display: no vsync, or a driver whose vsync never blocks (software GL). Without it the menu
// would spin on every core. With a vsync that does wait, frames already last a refresh and nothing is added.
//
//   FramePacer pacer(refreshHz, vsyncAsked);
//   ... frame, present ...
//   SDL_Delay(milliseconds of pacer.Wait(secondsTheFrameTook));

namespace engine {

class FramePacer {
public:
    static constexpr int kDefaultRefreshHz = 60;
    // Frames in a row well under a refresh after which a vsync that was asked for is taken as not waiting.
    static constexpr int kFastFramesToDistrust = 10;

    // `refreshHz` 0 or less (unknown) counts as 60. `vsync`: whether presenting is expected to wait.
    FramePacer(int refreshHz, bool vsync);

    // Seconds to sleep after a frame that took `frameSeconds`, so that it lasts one refresh; 0 when the
    // present waits by itself.
    double Wait(double frameSeconds);

    double Period() const { return period; }
    bool Pacing() const { return !vsync; }

private:
    double period;
    bool vsync;
    int fastFrames = 0;
};

}  // namespace engine
