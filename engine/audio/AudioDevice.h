#pragma once
// Where the mixed sound goes. A real device (engine/platform/sdl) pulls from the mixer on its own thread; the
// null device of headless runs and tests plays nothing, and the frame loop moves the mixer on by each frame's
// time instead, so sounds still start, run their length and end.

#include <string_view>

namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling from the mixer (which outlives the device's use of it).
    virtual void Open(Mixer& mixer) = 0;
    // Stops pulling; Mix is not called after this returns.
    virtual void Close() = 0;
    virtual std::string_view Name() const = 0;
    // Whether the frame loop has to move the mixer on (nothing pulls on its own).
    virtual bool Silent() const { return false; }
};

class NullAudioDevice final : public AudioDevice {
public:
    void Open(Mixer&) override {}
    void Close() override {}
    std::string_view Name() const override { return "null"; }
    bool Silent() const override { return true; }
};

}  // namespace engine
