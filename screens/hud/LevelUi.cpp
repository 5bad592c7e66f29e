#include "screens/hud/LevelUi.h"

#include <string>

#include "engine/core/Scene.h"

namespace Molaris {

void LevelUi::Awake() {
    if (!game) return;
    Listen(game->LevelFinished(), &LevelUi::OnLevelFinished);
    // The level run was created first and its level ended at once (no tasks): that raise came too early.
    if (game->IsLevelFinished()) OnLevelFinished();
}

void LevelUi::OnEnable() {
    if (run->endingPending) StartEnding();
}

void LevelUi::OnLevelFinished() {
    if (IsActiveAndEnabled()) {
        StartEnding();
    } else {
        run->endingPending = true;
    }
}

void LevelUi::StartEnding() {
    run->endingPending = false;
    run->endingStarted = true;
    StartRoutine(Ending());
}

engine::Routine LevelUi::Ending() {
    if (toolMove) {
        toolMove->SetStartPosition();
        toolMove->SetEnabled(false);
    }
    // No task is current any more: its name would stay over the celebration.
    if (taskName) taskName->SetActive(false);
    co_await engine::WaitForSeconds(ParkDelay);
    // The fade runs here, not on the panel, so a strip whose panel is switched off still fades; it goes on
    // while this waits.
    if (tasksPanel) StartRoutine(tasksPanel->AnimVisibilityRoutine(false));
    co_await engine::WaitForSeconds(FadeToCelebrationDelay);
    if (face) face->PlayComplete();
    co_await engine::WaitForSeconds(CelebrationDuration);
    engine::SceneManager::LoadScene(MenuSceneName);
}

}  // namespace Molaris
