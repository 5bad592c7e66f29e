/*
 * Keeps a process-wide, mutex-guarded registry of clips and clip sources, and plays them by name
 * through the module's own mixer. Each start, one-shot or looping, runs through Start, which finds
 * the clip, counts it and asks the mixer for a voice. With a silent device, OnStage moves the
 * mixer on at the end of the frame; otherwise the device pulls from it.
 */
#include "engine/audio/AudioModule.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kLongestSilentStep = 0.25f;  // seconds; the frame clock never steps further

struct ClipRegistry {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::map<std::string, std::function<std::vector<float>()>, std::less<>> sources;  // not made yet
};

ClipRegistry& Registry() {
    // Built on first use, so clips can be registered during static initialisation of other source
    // files.
    static ClipRegistry registry;
    return registry;
}

}  // namespace

void Audio::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    ClipRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::string name = clip->Name();
    // A name is kept in one of the two maps only, so the newer registration wins whichever kind it
    // is.
    if (auto source = registry.sources.find(name); source != registry.sources.end())
        registry.sources.erase(source);
    registry.clips[std::move(name)] = std::move(clip);
}

void Audio::RegisterClipSource(std::string name, std::function<std::vector<float>()> make) {
    if (!make) return;
    ClipRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    if (auto clip = registry.clips.find(name); clip != registry.clips.end()) registry.clips.erase(clip);
    registry.sources[std::move(name)] = std::move(make);
}

std::shared_ptr<const AudioClip> Audio::FindClip(std::string_view name) {
    ClipRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    if (auto it = registry.clips.find(name); it != registry.clips.end()) return it->second;
    auto source = registry.sources.find(name);
    if (source == registry.sources.end()) return nullptr;
    // The samples are made with the registry locked, so make must not call back into the registry:
    // std::mutex is not recursive. The source is erased afterwards because its key is still read
    // here.
    auto clip = std::make_shared<const AudioClip>(source->first, source->second());
    registry.sources.erase(source);
    registry.clips[clip->Name()] = clip;
    return clip;
}

AudioModule& Audio::Module() {
    return Runtime::Current().Module<AudioModule>();
}

AudioModule::AudioModule() : device(std::make_unique<NullAudioDevice>()) {
    // The bookkeeping of every clip registered so far is made now, so that the first start of a clip in
    // play allocates nothing (clips registered later get theirs on their first start).
    ClipRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    for (const auto& [name, clip] : registry.clips) {
        starts.emplace(name, 0);
        loops.emplace(name, VoiceHandle{});
    }
    firstStarts.reserve(registry.clips.size());
}

AudioModule::~AudioModule() {
    // Closing comes first because a device may be pulling from the mixer on another thread. After
    // Shutdown this is a second Close, which a device has to accept.
    if (device) device->Close();
}

void AudioModule::SetDevice(std::unique_ptr<AudioDevice> replacement) {
    if (device) device->Close();
    // A null replacement falls back to the null device, so the other methods can use device
    // unchecked.
    device = replacement ? std::move(replacement) : std::make_unique<NullAudioDevice>();
    device->Open(mixer);
}

void AudioModule::Shutdown() {
    mixer.StopAll();
    device->Close();
}

void AudioModule::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame || !device->Silent()) return;
    const float seconds = std::clamp(Time::UnscaledDeltaTime(), 0.0f, kLongestSilentStep);
    // A frame of 0.016 s gives 705 frames (705.6 cut down); a two-second hitch is clamped to 0.25
    // s, or 11025.
    const int frames = std::min(static_cast<int>(seconds * static_cast<float>(AudioClip::kSampleRate)),
                                static_cast<int>(AudioClip::kSampleRate * kLongestSilentStep) + 1);
    if (frames > 0) mixer.Skip(frames);
}

VoiceHandle AudioModule::Start(std::string_view name, float volume, bool loop) {
    std::shared_ptr<const AudioClip> clip = Audio::FindClip(name);
    if (!clip) return {};
    auto it = starts.find(name);
    if (it == starts.end()) it = starts.emplace(std::string(name), 0).first;
    if (it->second == 0) firstStarts.emplace_back(name);
    // Counted before the mixer is asked, so a start that gets no voice is included.
    ++it->second;
    return mixer.Play(std::move(clip), volume, loop);
}

VoiceHandle AudioModule::PlayOneShot(std::string_view clip, float volume) {
    return Start(clip, volume, false);
}

void AudioModule::SetLooping(std::string_view clip, bool on, float volume) {
    auto it = loops.find(clip);
    // The mixer is asked instead of a stored flag, so a loop ended by StopAll can be switched on
    // again. Repeating the current setting returns early and leaves the volume as it was.
    const bool playing = it != loops.end() && mixer.IsPlaying(it->second);
    if (on == playing) return;
    if (!on) {
        mixer.Stop(it->second);
        return;
    }
    const VoiceHandle voice = Start(clip, volume, true);
    if (it == loops.end()) {
        loops.emplace(std::string(clip), voice);
    } else {
        it->second = voice;
    }
}

bool AudioModule::IsLooping(std::string_view clip) const {
    auto it = loops.find(clip);
    return it != loops.end() && mixer.IsPlaying(it->second);
}

int AudioModule::TimesStarted(std::string_view clip) const {
    auto it = starts.find(clip);
    return it == starts.end() ? 0 : it->second;
}

}  // namespace engine
