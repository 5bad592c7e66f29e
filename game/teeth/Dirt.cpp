/*
 * Prepares the dirt pieces at load, then on each cleaning call knocks off those the tool's sphere
 * touches and, past a threshold, all that remain. A piece counts while it is a live direct child
 * of the container on the dirt layer; KnockOff changes both layer and parent, so the count falls
 * at once. OnAwaken has to run first, because it stores the root and the starting count that
 * ApplyAction compares with.
 */
#include "game/teeth/Dirt.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/configuration/Config.h"
#include "game/teeth/KnockOff.h"
#include "game/teeth/ScratchList.h"

namespace Molaris {

namespace {
// The colliders around the tool (room for a crowd), and the pieces left for the automatic completion.
struct HitsTag;
std::vector<engine::Collider*>& Hits() {
    return ScratchList<engine::Collider*, 256, HitsTag>();
}
std::vector<engine::Ref<engine::Transform>>& Rest() {
    return ScratchList<engine::Ref<engine::Transform>, 256>();
}
}  // namespace

int Dirt::DirtLayer() {
    return engine::LayerMask::NameToLayer(DirtPartsLayerName);
}

int Dirt::CountPieces(const engine::Transform* root) {
    if (!root) return 0;
    const int layer = DirtLayer();
    int pieces = 0;
    for (const auto& child : root->GetGameObject()->Children()) {
        if (child->IsAlive() && child->Layer() == layer) ++pieces;
    }
    return pieces;
}

void Dirt::OnAwaken() {
    Hits();
    Rest();
    run->mainRoot = GetTransform()->Find(ContainerName);
    run->count += CountPieces(run->mainRoot.Get());
    // Every piece under the root may be knocked off (the automatic completion takes them all).
    if (run->mainRoot) {
        for (const auto& child : run->mainRoot->GetGameObject()->Children())
            PrepareKnockOff(*child, PartsDisappearanceDelay);
    }
}

void Dirt::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    const int layer = DirtLayer();
    // A negative layer cannot be turned into a mask, so the sphere step is skipped; the completion
    // check below still runs.
    if (layer >= 0) {
        // Reused between calls so that a frame of cleaning allocates nothing.
        std::vector<engine::Collider*>& hits = Hits();
        engine::Physics::OverlapSphere(position, radius, hits, engine::LayerMask::Of(layer));
        // The first knock-off moves the object to layer 0, so the layer test rejects its other
        // colliders later in the list.
        for (engine::Collider* collider : hits) {
            // A piece with several colliders is knocked off once.
            if (collider->GetGameObject()->Layer() == layer)
                DetachAndKill(*collider->GetTransform(), position, radius);
        }
    }

    const int remaining = CountPieces(run->mainRoot.Get());
    const float autocomplete = Configuration::Config::Instance().CleanPercentAutocomplete();
    // With 200 pieces at load and a setting of 0.75, the rest go once 50 or fewer remain. The loop
    // takes every child of the root, whatever its layer.
    if ((1.0f - autocomplete) * static_cast<float>(run->count) >= static_cast<float>(remaining) &&
        run->mainRoot) {
        std::vector<engine::Ref<engine::Transform>>& rest = Rest();
        rest.clear();
        // KnockOff unparents each piece and so changes the child list; the children are copied out
        // before the first is detached.
        for (const auto& child : run->mainRoot->GetGameObject()->Children())
            rest.emplace_back(child->GetTransform());
        for (const auto& piece : rest) {
            if (piece) DetachAndKill(*piece, position, radius);
        }
        rest.clear();
    }
}

void Dirt::DetachAndKill(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius) {
    KnockOff(target, forcePosition, forceRadius, DeatchForce, PartsDisappearanceDelay);
}

// Looks the container up afresh instead of using the stored root. A tooth without the container
// counts zero pieces and so reads as repaired.
bool Dirt::IsRepaired() {
    return CountPieces(GetTransform()->Find(ContainerName)) == 0;
}

void Dirt::Hide() {
    if (run->mainRoot) run->mainRoot->GetGameObject()->SetActive(false);
}

}  // namespace Molaris
