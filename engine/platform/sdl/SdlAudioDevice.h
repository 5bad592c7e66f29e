#pragma once
// The sound card through SDL: a mono float stream at the mixer's rate, pulled by SDL's audio thread. Opening
// fails quietly when the machine has no sound (Available() then reports false and the caller keeps the null
// device).

#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Runtime;

class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Whether the output stream is open; `why` tells what failed otherwise.
    bool IsOpen(std::string* why = nullptr) const;

    void Open(Mixer& mixer) override;
    void Close() override;
    std::string_view Name() const override { return "sdl"; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t deviceId = 0;
    Mixer* mixer = nullptr;
    bool subsystemStarted = false;
    std::string failure;
};

// Gives the runtime's sound module the sound card; keeps the null device (and says why) when there is none.
bool UseSdlAudio(Runtime& runtime, std::string* why = nullptr);

}  // namespace engine
