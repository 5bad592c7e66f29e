#include "game/teeth/Fill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/configuration/Config.h"

namespace Molaris {

void Fill::OnAwaken() {
    engine::Transform* container = GetTransform()->Find(HoleContainer);
    if (!container) return;
    holeArea = container->GetComponent<engine::Collider>();
    engine::Transform* hole = container->Find(HoleName);
    fill = hole ? hole->GetComponent<engine::Animation>() : nullptr;
}

void Fill::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    (void)radius;
    if (IsRepaired()) return;
    if (!IsHoleTargeting(position)) {
        if (fill) fill->Stop();
        return;
    }
    fillingProgress += engine::Time::DeltaTime();
    if (!fill) return;
    if (engine::AnimationState* state = fill->GetState(FillAnimation)) {
        state->SetTime(fillingProgress / Configuration::Config::Instance().FillTime());
        state->SetSpeed(0.0f);
    }
    fill->Play(FillAnimation);
}

bool Fill::IsHoleTargeting(engine::Vector3 position) const {
    if (!holeArea) return false;
    position.z = holeArea->GetTransform()->Position().z;
    return holeArea->Bounds().Contains(position);
}

bool Fill::IsRepaired() {
    return fillingProgress >= Configuration::Config::Instance().FillTime();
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
