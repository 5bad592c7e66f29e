/*
 * Plays the engine's mixer through an SDL audio stream. UseSdlAudio installs the device and asks
 * IsOpen whether it worked. Open sets the mixer before the stream starts, and SDL's audio thread
 * then pulls samples through Callback until Close. That thread reads the mixer pointer without a
 * lock, so it changes only while no stream is open.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/Mixer.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return;
    }
    subsystemStarted = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    Close();
    // SDL counts subsystem starts, so only a successful one is given back.
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::IsOpen(std::string* why) const {
    if (why) *why = failure;
    return deviceId != 0;
}

bool UseSdlAudio(Runtime& runtime, std::string* why) {
    AudioModule& audio = runtime.Module<AudioModule>();
    audio.SetDevice(std::make_unique<SdlAudioDevice>());
    if (static_cast<SdlAudioDevice&>(audio.Device()).IsOpen(why)) return true;
    audio.SetDevice(nullptr);
    return false;
}

void SdlAudioDevice::Open(Mixer& target) {
    Close();
    if (!subsystemStarted) return;
    mixer = &target;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // With no format changes allowed (the last 0), SDL converts for the hardware itself, and
    // Callback can rely on the wanted format.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (deviceId == 0) {
        failure = SDL_GetError();
        mixer = nullptr;
        return;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(deviceId, 0);
}

void SdlAudioDevice::Close() {
    if (deviceId != 0) {
        SDL_CloseAudioDevice(deviceId);  // waits for a callback under way
        deviceId = 0;
    }
    mixer = nullptr;
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // With one channel a frame is one float: 4096 bytes make 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float));
    if (device->mixer == nullptr) {
        SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    device->mixer->Mix(out, frames);
}

}  // namespace engine
