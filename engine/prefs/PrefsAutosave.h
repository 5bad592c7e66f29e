#pragma once
// Writes the preferences store on the engine's own schedule, as a phone's engine does, so that a kill or a
// power cut loses at most a few seconds of progress rather than the whole run: at each scene switch, and
// within DelaySeconds of real time after a change. A steady frame with nothing new to write costs one
// check and allocates nothing. A failed write is reported once (PlayerPrefs::SaveQuietly) and tried again
// at the next switch or after another delay; the game plays on from the values in memory.
//
// Install it on the runtime that plays the game (the window and the headless tool do); it writes only a store
// that is open, so tests that never open one are left alone. Main thread only.

#include <cstdint>

#include "engine/core/Connection.h"
#include "engine/core/Runtime.h"

namespace engine {

class Scene;

class PrefsAutosave final : public RuntimeModule {
public:
    static constexpr double DelaySeconds = 2.0;
    static constexpr ModuleSlot kSlot = ModuleSlot::Preferences;

    PrefsAutosave();
    ~PrefsAutosave() override;
    PrefsAutosave(const PrefsAutosave&) = delete;
    PrefsAutosave& operator=(const PrefsAutosave&) = delete;

    // The runtime's autosave, created on first use.
    static PrefsAutosave& Install(Runtime& runtime) { return runtime.Module<PrefsAutosave>(); }

    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    // Saves tried so far (for tests and diagnostics).
    std::int64_t Attempts() const { return attempts; }

private:
    void OnSceneLoaded(Scene& scene);
    void SaveNow();

    ScopedConnection sceneLoaded;
    double dirtySince = -1.0;  // real time the first unsaved change was seen; negative when none
    std::int64_t attempts = 0;
};

}  // namespace engine
