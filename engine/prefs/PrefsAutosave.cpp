#include "engine/prefs/PrefsAutosave.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

PrefsAutosave::PrefsAutosave()
    : sceneLoaded(SceneManager::SceneLoaded().Add(this, &PrefsAutosave::OnSceneLoaded)) {}

PrefsAutosave::~PrefsAutosave() = default;

void PrefsAutosave::OnSceneLoaded(Scene&) {
    // The new scene has woken up, so what it wrote on opening (a completed level's progress) goes too.
    if (PlayerPrefs::IsOpen() && PlayerPrefs::Store().Dirty()) SaveNow();
}

void PrefsAutosave::OnStage(FrameStage stage) {
    if (stage != FrameStage::EndOfFrame) return;
    if (!PlayerPrefs::IsOpen() || !PlayerPrefs::Store().Dirty()) {
        dirtySince = -1.0;
        return;
    }
    const double now = Time::RealtimeSinceStartupAsDouble();
    if (dirtySince < 0.0) dirtySince = now;
    if (now - dirtySince >= DelaySeconds) SaveNow();
}

void PrefsAutosave::SaveNow() {
    ++attempts;
    // On failure the values stay dirty: the next try comes a delay later, not on every frame.
    dirtySince = PlayerPrefs::SaveQuietly() ? -1.0 : Time::RealtimeSinceStartupAsDouble();
}

void PrefsAutosave::Shutdown() {
    if (PlayerPrefs::IsOpen()) PlayerPrefs::SaveQuietly();
}

}  // namespace engine
