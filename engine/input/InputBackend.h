#pragma once
// Where input comes from: the scripted back end (tests, the autoplay bot) or the window's (SDL).
//
// A back end either pushes events into the module's queue as they arrive between frames
// (InputModule::Push, for event-driven back ends) or adds them when the module asks at the frame's input
// stage (Pump, for back ends that know what happens on which frame). Game code never sees a back end.

#include <cstdint>

#include "engine/input/InputEvent.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual bool TouchSupported() const = 0;
    virtual bool MousePresent() const = 0;
    // Called at the input stage of frame `frame` (Time::FrameCount()), before queued events are applied.
    virtual void Pump(std::int64_t frame, InputEventQueue& queue) {
        (void)frame;
        (void)queue;
    }
};

}  // namespace engine
