/*
 * Mixes a fixed set of voices into a mono buffer, with one lock guarding them between the game's
 * calls and the device's thread. Play claims a slot and returns a handle of slot and generation;
 * the other calls act only while that generation is current. Mix and Skip advance the voices by
 * the same rules, one producing sound and the other only moving positions.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceHandle Mixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->Samples().empty()) return {};
    std::shared_ptr<const AudioClip> released;  // the clip a reused voice held goes outside the lock
    // Locals are destroyed in reverse order, so this unlocks before released lets go of its clip.
    std::lock_guard guard(lock);
    int chosen = -1;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices[i].playing) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        // With no free slot, the one-shot that started first gives way: among a loop started 7th
        // and one-shots started 9th and 12th, the 9th is replaced.
        std::uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kVoices; ++i) {
            if (!voices[i].loop && voices[i].started < oldest) {
                oldest = voices[i].started;
                chosen = i;
            }
        }
        if (chosen < 0) return {};  // every voice loops: the new sound waits its turn
    }
    Voice& voice = voices[static_cast<std::size_t>(chosen)];
    released = std::move(voice.clip);
    voice.clip = std::move(clip);
    voice.position = 0;
    voice.volume = volume;
    voice.loop = loop;
    voice.playing = true;
    voice.started = ++startCounter;
    // Makes handles to the slot's former sound stale: after generation 4 becomes 5, stopping the
    // old handle leaves the new sound alone.
    ++voice.generation;
    return {chosen, voice.generation};
}

// Takes no lock itself, so callers must already hold it.
bool Mixer::Owns(VoiceHandle voice) const {
    return voice.slot >= 0 && voice.slot < kVoices &&
           voices[static_cast<std::size_t>(voice.slot)].generation == voice.generation;
}

void Mixer::Stop(VoiceHandle voice) {
    std::lock_guard guard(lock);
    // Only the flag is cleared; the voice holds its clip until Play reuses the slot.
    if (Owns(voice)) voices[static_cast<std::size_t>(voice.slot)].playing = false;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
    std::lock_guard guard(lock);
    if (Owns(voice)) voices[static_cast<std::size_t>(voice.slot)].volume = volume;
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard guard(lock);
    return Owns(voice) && voices[static_cast<std::size_t>(voice.slot)].playing;
}

void Mixer::StopAll() {
    std::lock_guard guard(lock);
    for (Voice& voice : voices) voice.playing = false;
}

int Mixer::PlayingVoices() const {
    std::lock_guard guard(lock);
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.playing; }));
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard guard(lock);
    for (Voice& voice : voices) {
        if (!voice.playing || !voice.clip) continue;
        const std::vector<float>& samples = voice.clip->Samples();
        const float gain = voice.volume * master;
        for (int i = 0; i < frames; ++i) {
            // The end is tested before a sample is read, so a 100-sample one-shot mixed for
            // exactly 100 frames still counts as playing until the next call.
            if (voice.position >= samples.size()) {
                if (!voice.loop) {
                    voice.playing = false;
                    break;
                }
                // Play refuses empty clips, so sample 0 exists after the wrap.
                voice.position = 0;
            }
            out[i] += samples[voice.position++] * gain;
        }
    }
    // A soft limit instead of a hard clip when several sounds meet.
    for (int i = 0; i < frames; ++i) out[i] = out[i] / (1.0f + std::abs(out[i]) * 0.25f);
}

void Mixer::Skip(int frames) {
    if (frames <= 0) return;
    std::lock_guard guard(lock);
    for (Voice& voice : voices) {
        if (!voice.playing || !voice.clip) continue;
        const std::size_t length = voice.clip->Samples().size();
        std::size_t left = static_cast<std::size_t>(frames);
        // Mix's steps: at the end a one-shot stops, a loop starts again (an empty loop stays at 0).
        while (left > 0) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    voice.playing = false;
                    break;
                }
                voice.position = 0;
                if (length == 0) break;
            }
            // Goes as far as the clip's end in one step: a 100-sample loop at 80, skipped by 150,
            // moves 20, 100 and 30 and ends at 30.
            const std::size_t step = std::min(left, length - voice.position);
            voice.position += step;
            left -= step;
        }
    }
}

}  // namespace engine
