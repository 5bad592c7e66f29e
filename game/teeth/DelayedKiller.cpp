#include "game/teeth/DelayedKiller.h"

#include "engine/core/GameObject.h"

namespace Molaris {

void DelayedKiller::Init(float delay) {
    StartRoutine(KillAfterDelay(delay));
}

engine::Routine DelayedKiller::KillAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::Destroy(GetGameObject());
}

}  // namespace Molaris
