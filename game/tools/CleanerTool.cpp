#include "game/tools/CleanerTool.h"

#include "game/configuration/Config.h"

namespace Molaris {

CleanerTool::CleanerTool() {
    SetHasAim(true);
    SetFlipState(LEFT);
}

// On creation (a copy included): aim on, no air, facing left, in that order.
void CleanerTool::Awake() {
    SetHasAim(true);
    Active(false);
    SetFlipState(LEFT);
}

float CleanerTool::GetRadius() {
    return Configuration::Config::Instance().CleanRadius();
}

void CleanerTool::Active(bool flag) {
    engine::ParticleSystem* fx = toolAirFx.Get();
    if (!fx) return;
    if (type == ToolType::Filler) {
        fx->Stop();
        return;
    }
    // Emitting, not playing: the air comes back at once even while the last puff's particles still fly.
    if (flag) {
        if (!fx->IsEmitting()) fx->Play();
    } else if (fx->IsEmitting()) {
        fx->Stop();
    }
}

}  // namespace Molaris
