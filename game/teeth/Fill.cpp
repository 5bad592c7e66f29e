/*
 * Adds frame time to a progress total while the tool is over the hole's collider bounds, and sets
 * the fill clip to the matching point. OnAwaken finds the collider and the animation; without the
 * collider no position counts as on the hole, so the progress stays at zero.
 */
#include "game/teeth/Fill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/configuration/Config.h"

namespace Molaris {

void Fill::OnAwaken() {
    engine::Transform* container = GetTransform()->Find(HoleContainer);
    if (!container) return;
    run->holeArea = container->GetComponent<engine::Collider>();
    engine::Transform* hole = container->Find(HoleName);
    run->fill = hole ? hole->GetComponent<engine::Animation>() : nullptr;
}

void Fill::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    (void)radius;
    if (IsRepaired()) return;
    if (!IsHoleTargeting(position)) {
        if (run->fill) run->fill->Stop();
        return;
    }
    run->fillingProgress += engine::Time::DeltaTime();
    // The progress has already been added, so a tooth without the animation can still be finished.
    if (!run->fill) return;
    if (engine::AnimationState* state = run->fill->GetState(FillAnimation)) {
        // Speed 0 keeps the clip from advancing by itself, so only the progress moves it: 1 s into
        // a 4 s fill sets the time to 0.25.
        state->SetTime(run->fillingProgress / Configuration::Config::Instance().FillTime());
        state->SetSpeed(0.0f);
    }
    run->fill->Play(FillAnimation);
}

bool Fill::IsHoleTargeting(engine::Vector3 position) const {
    if (!run->holeArea) return false;
    position.z = run->holeArea->GetTransform()->Position().z;
    return run->holeArea->Bounds().Contains(position);
}

bool Fill::IsRepaired() {
    return run->fillingProgress >= Configuration::Config::Instance().FillTime();
}

void Fill::SetHoleActive(bool value) {
    if (engine::Transform* container = GetTransform()->Find(HoleContainer))
        container->GetGameObject()->SetActive(value);
}

void Fill::Show() {
    SetHoleActive(true);
}

void Fill::Hide() {
    SetHoleActive(false);
}

}  // namespace Molaris
