/*
 * Wears tooth pieces away by drill contact and hands over what is left. OnAwaken fills one map of
 * decayed pieces and one of healthy ones; ApplyAction takes the frame time off the pieces within
 * reach and breaks off those that run out. After contact with a decayed piece, CheckAutocomplete
 * may drop all the remaining ones, and the emptied map is what makes IsRepaired true. OnCompleted
 * then stops further drilling and moves the tooth into the result container.
 */
#include "game/teeth/Cutting.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/configuration/Config.h"
#include "game/teeth/KnockOff.h"
#include "game/teeth/ScratchList.h"

namespace Molaris {

namespace {
// The colliders around the tool (room for a crowd), and what the result container held before the cut tooth
// moves in.
struct HitsTag;
std::vector<engine::Collider*>& Hits() {
    return ScratchList<engine::Collider*, 256, HitsTag>();
}
std::vector<engine::Ref<engine::GameObject>>& OldResults() {
    return ScratchList<engine::Ref<engine::GameObject>, 32>();
}
}  // namespace

namespace {
const Configuration::Config& Settings() {
    return Configuration::Config::Instance();
}
}  // namespace

void Cutting::Collect(engine::Transform* root, float time, PartTimes& into) {
    if (!root) return;
    for (const auto& child : root->GetGameObject()->Children()) {
        // Only direct children become pieces, keyed by their transform's id. ApplyAction looks up
        // the id of the collider's own transform, so a collider on an object nested deeper inside
        // a piece is not recognised.
        into[child->GetTransform()->GetInstanceID()] =
            PartTime{engine::Ref<engine::Transform>(child->GetTransform()), time};
        // Uses the same delay that DetachAndKill later passes to KnockOff; the two have to stay in
        // step.
        PrepareKnockOff(*child, PartsDisappearanceDelay);
    }
}

void Cutting::OnAwaken() {
    Hits();
    OldResults();
    run->mainRoot = GetTransform()->Find(MainRoot);
    engine::Transform* root = run->mainRoot.Get();
    Collect(root ? root->Find(CutRootName) : nullptr, Settings().TargetPartRemoveTime(), run->cutParts);
    // The starting number of decayed pieces. It stays fixed while the map shrinks, so
    // CheckAutocomplete can measure the share that is left.
    run->count = static_cast<int>(run->cutParts.size());
    Collect(root ? root->Find(StayRootName) : nullptr, Settings().InvalidPartRemoveTime(), run->stayParts);
}

void Cutting::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    if (run->isControlDisabled) return;
    const int layer = engine::LayerMask::NameToLayer(CastLayer);
    // A negative index means that no layer has this name, and no mask can be built from it.
    if (layer < 0) return;

    bool touchedTarget = false;
    const float dt = engine::Time::DeltaTime();
    // Reused between calls so that a frame of drilling allocates nothing.
    std::vector<engine::Collider*>& hits = Hits();
    engine::Physics::OverlapSphere(position, radius, hits, engine::LayerMask::Of(layer));
    for (engine::Collider* collider : hits) {
        const std::int64_t key = collider->GetTransform()->GetInstanceID();
        PartTimes* parts = nullptr;
        const engine::Event<>* broke = nullptr;
        if (run->cutParts.contains(key)) {
            parts = &run->cutParts;
            broke = &run->cutTargetPart;
            // Noted on any contact, even when no piece breaks, so that the autocomplete check runs
            // after the loop; touching healthy pieces alone does not start it.
            touchedTarget = true;
        } else if (run->stayParts.contains(key)) {
            parts = &run->stayParts;
            broke = &run->cutWrongPart;
        } else {
            continue;
        }
        auto entry = parts->find(key);
        entry->second.time -= dt;
        if (entry->second.time <= 0.0f) {
            // Copied out because erasing the entry destroys the reference stored in it. The erase
            // also comes before the event, so listeners see the map without this piece.
            engine::Ref<engine::Transform> part = entry->second.part;
            parts->erase(entry);
            if (part) DetachAndKill(*part, position, radius);
            broke->Raise();
        }
    }
    if (touchedTarget) CheckAutocomplete(position, radius);
}

void Cutting::CheckAutocomplete(engine::Vector3 forcePosition, float forceRadius) {
    const float autocomplete = Settings().CutPercentAutocomplete();
    // With 8 pieces and a setting of 0.75 the bound is 2: three pieces left return here, two left
    // go on to break off together.
    if ((1.0f - autocomplete) * static_cast<float>(run->count) < static_cast<float>(run->cutParts.size()))
        return;
    PartTimes rest;
    // The swap empties the map before any piece is detached, so the problem already counts as
    // repaired during the loop. The pieces dropped here raise no cutTargetPart event.
    rest.swap(run->cutParts);
    for (auto& [key, entry] : rest) {
        if (entry.part) DetachAndKill(*entry.part, forcePosition, forceRadius);
    }
}

void Cutting::DetachAndKill(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius) {
    KnockOff(target, forcePosition, forceRadius, DeatchForce, PartsDisappearanceDelay);
}

void Cutting::OnStarted() {
    for (auto& [key, entry] : run->cutParts) {
        // A piece destroyed elsewhere leaves an empty reference in the map.
        if (!entry.part) continue;
        if (auto* renderer = entry.part->GetComponent<engine::Renderer>()) {
            renderer->SetSharedMaterial(Settings().TargetAreaMaterial());
        }
    }
}

void Cutting::OnCompleted() {
    run->isControlDisabled = true;
    if (!run->mainRoot) return;
    if (engine::Transform* container = ResultToothContainer()) {
        std::vector<engine::Ref<engine::GameObject>>& old = OldResults();
        old.clear();
        // The children are listed first, so that destroying them does not disturb the collection
        // being walked. This has to be done before the cut tooth moves in, or it would be
        // destroyed along with the old look.
        for (const auto& child : container->GetGameObject()->Children()) old.emplace_back(child.get());
        for (const auto& child : old) engine::Destroy(child.Get());
        old.clear();
        run->mainRoot->SetParent(container, true);
    }
    // Let go even when there is no container, so that later Hide and Show calls no longer switch
    // the finished tooth.
    run->mainRoot = nullptr;
}

void Cutting::Hide() {
    if (!run->isControlDisabled && run->mainRoot) run->mainRoot->GetGameObject()->SetActive(false);
}

void Cutting::Show() {
    if (run->mainRoot) run->mainRoot->GetGameObject()->SetActive(true);
}

}  // namespace Molaris
