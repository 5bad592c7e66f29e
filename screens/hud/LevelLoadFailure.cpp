#include "screens/hud/LevelLoadFailure.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Molaris {

void LevelLoadFailure::Start() {
    if (reasonText) reasonText->SetText(reason);
}

void LevelLoadFailure::Update() {
    // Real time: the time scale may have been left anywhere by the scene before.
    shownFor += engine::Time::UnscaledDeltaTime();
    if (shownFor >= ShowSeconds || engine::Input::GetMouseButtonDown(0)) ReturnToMenu();
}

void LevelLoadFailure::ReturnToMenu() {
    if (leaving || menuSceneName.empty()) return;
    leaving = true;
    engine::SceneManager::LoadScene(menuSceneName);
}

}  // namespace Molaris
