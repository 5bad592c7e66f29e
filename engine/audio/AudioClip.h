#pragma once
// A sound held in memory: mono float samples in -1..1 at the engine's one mixing rate. Clips are shared
// assets; the mixer reads them from its own thread, so a clip's samples never change once it is made.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples)
        : name(std::move(name)), samples(std::move(samples)) {}

    const std::string& Name() const { return name; }
    const std::vector<float>& Samples() const { return samples; }
    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }

private:
    std::string name;
    std::vector<float> samples;
};

}  // namespace engine
