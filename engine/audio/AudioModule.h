#pragma once
// Sound effects for the frame loop: clips registered by name for the whole process, one-shots, and looping
// sounds that are switched on and off by name (one voice per clip, so switching on twice plays it once). The
// module records how often each clip was started, which is what tests read; it owns the mixer and the device
// (the null device until a back end gives a real one).
//
// Steady play does not allocate: the play counts and the looping voices are kept per clip name, made the
// first time a clip plays, and the silent device's mixing buffer is made once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Audio;

    AudioModule();
    ~AudioModule() override;

    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    // Replaces the device (the old one is closed first).
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device; }
    Mixer& GetMixer() { return mixer; }

    // Starts a registered clip once; unknown names play nothing (and are not counted).
    VoiceHandle PlayOneShot(std::string_view clip, float volume = 1.0f);
    // Keeps a registered clip looping while `on`; switching off lets nothing of it play on.
    void SetLooping(std::string_view clip, bool on, float volume = 1.0f);
    bool IsLooping(std::string_view clip) const;

    // How many times the clip was started (a loop counts once per switch-on).
    int TimesStarted(std::string_view clip) const;
    // Every clip started at least once, in the order of their first start.
    const std::vector<std::string>& ClipsStarted() const { return firstStarts; }

private:
    VoiceHandle Start(std::string_view name, float volume, bool loop);

    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::map<std::string, int, std::less<>> starts;
    std::vector<std::string> firstStarts;
    std::map<std::string, VoiceHandle, std::less<>> loops;
};

// The static front end, for the running engine.
class Audio {
public:
    // Process-wide clips by name (content registers its sounds at start-up); a later clip replaces an earlier
    // one of the same name.
    static void RegisterClip(std::shared_ptr<const AudioClip> clip);
    // A clip made only when it is first looked for (played or found): `make` returns its samples, and runs
    // at most once. Replaces an earlier clip or source of the same name, as RegisterClip does.
    static void RegisterClipSource(std::string name, std::function<std::vector<float>()> make);
    static std::shared_ptr<const AudioClip> FindClip(std::string_view name);

    static AudioModule& Module();
    static VoiceHandle PlayOneShot(std::string_view clip, float volume = 1.0f) {
        return Module().PlayOneShot(clip, volume);
    }
    static void SetLooping(std::string_view clip, bool on, float volume = 1.0f) {
        Module().SetLooping(clip, on, volume);
    }
};

}  // namespace engine
