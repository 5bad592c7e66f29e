/*
 * Each time it is enabled, chooses the restoration objects to show from the actions of the tooth's
 * problems: with cutting the cap alone, with filling but no cutting the filling alone, with
 * neither none. Without a tooth both stay as they are.
 */
#include "game/teeth/RestoredLook.h"

#include "game/teeth/Tooth.h"

namespace Molaris {

void RestoredLook::OnEnable() {
    Tooth* treated = tooth.Get();
    if (!treated) return;
    bool drilled = false, filled = false;
    for (const auto& problem : treated->ProblemsAffectedBy()) {
        if (!problem) continue;
        drilled = drilled || problem->AssociatedAction() == Action::Cutting;
        filled = filled || problem->AssociatedAction() == Action::Fill;
    }
    if (engine::GameObject* cap = cutCap.Get()) cap->SetActive(drilled);
    // Gone when the drill's work replaced the result's own tooth.
    if (engine::GameObject* filling = restoration.Get()) filling->SetActive(filled && !drilled);
}

}  // namespace Molaris
