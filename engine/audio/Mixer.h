#pragma once
// Mixes the sounds that play into the device's buffer. The frame loop starts and stops voices; the audio
// device's thread calls Mix. Both sides take the one lock, held only for a few copies, and nothing in either
// allocates: the voices are a fixed array, and a voice keeps its clip alive through a shared handle that is
// only ever replaced on the frame loop's side.
//
// A voice is named by its slot and a generation number, so a stale handle to a voice that has since ended
// and been reused stops nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/audio/AudioClip.h"

namespace engine {

struct VoiceHandle {
    int slot = -1;
    std::uint32_t generation = 0;
    bool Valid() const { return slot >= 0; }
};

class Mixer {
public:
    static constexpr int kVoices = 24;

    // Starts a clip; when every voice is busy the oldest one-shot gives way. An invalid handle for no clip.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceHandle voice);
    void SetVolume(VoiceHandle voice, float volume);
    bool IsPlaying(VoiceHandle voice) const;
    void StopAll();
    int PlayingVoices() const;

    // Adds the playing voices into `out` (mono, `frames` samples, cleared first) and moves them on.
    void Mix(float* out, int frames);
    // Moves the playing voices on by `frames` samples as Mix would, without mixing them (a silent device:
    // no one hears the result, but voices must still end and loop on time).
    void Skip(int frames);

    float MasterVolume() const { return master; }
    void SetMasterVolume(float value) { master = value; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        std::uint32_t generation = 0;
        std::uint64_t started = 0;
    };

    bool Owns(VoiceHandle voice) const;

    mutable std::mutex lock;
    std::array<Voice, kVoices> voices{};
    std::uint64_t startCounter = 0;
    float master = 0.8f;
};

}  // namespace engine
