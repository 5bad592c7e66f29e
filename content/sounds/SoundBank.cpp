#include "content/sounds/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "game/level/SoundNames.h"

namespace Molaris::Content {

namespace {

constexpr float Rate = static_cast<float>(engine::AudioClip::kSampleRate);
constexpr float Tau = 6.28318530718f;

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * Rate), 0.0f);
}

// Repeatable white noise (the same sounds on every run).
class Noise {
public:
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state = 22222u;
};

// A quick rise and an exponential fall, for plucked and struck sounds.
float Pluck(float t, float attack, float decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Fades a loop's first and last few milliseconds to its middle value so the seam does not click.
void SmoothSeam(std::vector<float>& samples) {
    const std::size_t fade = std::min<std::size_t>(samples.size() / 4, 220);
    for (std::size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

// Whole periods of the loop's tones fit into its length, so it wraps without a jump.
std::vector<float> DrillLoop() {
    std::vector<float> s = Silence(0.5f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        const float whine = std::sin(Tau * 1400.0f * t) * 0.35f + std::sin(Tau * 2800.0f * t) * 0.12f;
        const float buzz = std::sin(Tau * 110.0f * t) > 0.0f ? 0.08f : -0.08f;  // the motor
        const float wobble = 0.85f + 0.15f * std::sin(Tau * 16.0f * t);
        s[i] = (whine + buzz + noise.Next() * 0.05f) * wobble;
    }
    SmoothSeam(s);
    return s;
}

std::vector<float> AirLoop() {
    std::vector<float> s = Silence(0.8f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        low += (noise.Next() - low) * 0.18f;  // a soft hiss: noise with its top cut
        s[i] = low * (0.55f + 0.1f * std::sin(Tau * 5.0f * t));
    }
    SmoothSeam(s);
    return s;
}

std::vector<float> FillerLoop() {
    std::vector<float> s = Silence(0.6f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        low += (noise.Next() - low) * 0.05f;
        const float bubble = std::sin(Tau * (300.0f + 120.0f * std::sin(Tau * 10.0f * t)) * t) * 0.15f;
        s[i] = low * 0.5f + bubble;
    }
    SmoothSeam(s);
    return s;
}

std::vector<float> Grip() {
    std::vector<float> s = Silence(0.12f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] = (std::sin(Tau * 900.0f * t) * 0.4f + noise.Next() * 0.3f) * Pluck(t, 0.002f, 0.025f);
    }
    return s;
}

std::vector<float> PullOut() {
    // A creak that falls in pitch, then a pop.
    std::vector<float> s = Silence(0.45f);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        phase += Tau * (420.0f - 500.0f * t) / Rate;
        const float creak = std::sin(phase) * (std::sin(Tau * 35.0f * t) > 0.3f ? 0.45f : 0.15f);
        const float pop =
            t > 0.33f ? std::sin(Tau * 180.0f * t) * Pluck(t - 0.33f, 0.003f, 0.03f) * 0.7f : 0.0f;
        s[i] = creak * (1.0f - t / 0.45f) + pop + noise.Next() * 0.03f;
    }
    return s;
}

std::vector<float> Insert() {
    // Two clicks: the tooth seats, then settles.
    std::vector<float> s = Silence(0.22f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        float v = std::sin(Tau * 1200.0f * t) * Pluck(t, 0.001f, 0.02f) * 0.5f;
        if (t > 0.09f) v += std::sin(Tau * 1600.0f * t) * Pluck(t - 0.09f, 0.001f, 0.03f) * 0.45f;
        s[i] = v;
    }
    return s;
}

// Bell-like notes one after the other.
std::vector<float> Chime(const std::vector<float>& notes, float step, float decay, float volume) {
    std::vector<float> s = Silence(step * static_cast<float>(notes.size()) + decay * 4.0f);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const float start = step * static_cast<float>(n);
        for (std::size_t i = static_cast<std::size_t>(start * Rate); i < s.size(); ++i) {
            const float t = static_cast<float>(i) / Rate - start;
            const float tone = std::sin(Tau * notes[n] * t) + 0.3f * std::sin(Tau * notes[n] * 2.0f * t);
            s[i] += tone * Pluck(t, 0.004f, decay) * volume;
        }
    }
    return s;
}

std::vector<float> Tap() {
    std::vector<float> s = Silence(0.06f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / Rate;
        s[i] = std::sin(Tau * 700.0f * t) * Pluck(t, 0.001f, 0.012f) * 0.5f;
    }
    return s;
}

// Each sound is synthesised the first time it is played (or looked for), so start-up makes none of them.
void Add(std::string_view name, std::function<std::vector<float>()> make) {
    engine::Audio::RegisterClipSource(std::string(name), std::move(make));
}

}  // namespace

void RegisterSounds() {
    // Registered once per process: the menu and the level scene both ask for them.
    static bool registered = false;
    if (registered) return;
    registered = true;
    Add(Sounds::Drill, DrillLoop);
    Add(Sounds::Air, AirLoop);
    Add(Sounds::Filler, FillerLoop);
    Add(Sounds::Grip, Grip);
    Add(Sounds::Pull, PullOut);
    Add(Sounds::Insert, Insert);
    Add(Sounds::TaskDone, [] { return Chime({784.0f, 1046.5f}, 0.09f, 0.12f, 0.3f); });  // G5, C6
    Add(Sounds::LevelDone, [] {
        return Chime({523.25f, 659.25f, 784.0f, 1046.5f}, 0.12f, 0.25f, 0.28f);
    });  // C E G C
    Add(Sounds::Tap, Tap);
}

void PrepareLevelSounds() {
    for (std::string_view name : {Sounds::Drill, Sounds::Air, Sounds::Filler, Sounds::Grip, Sounds::Pull,
                                  Sounds::Insert, Sounds::TaskDone, Sounds::LevelDone}) {
        engine::Audio::FindClip(name);
    }
}

}  // namespace Molaris::Content
