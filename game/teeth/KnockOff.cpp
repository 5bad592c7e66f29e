#include "game/teeth/KnockOff.h"

#include "engine/physics/Rigidbody.h"
#include "game/teeth/DelayedKiller.h"

namespace Molaris {

namespace {
// The piece's prepared killer, if it still waits.
DelayedKiller* PreparedKiller(const engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* killer = engine::ComponentCast<DelayedKiller>(component.get());
        if (killer && killer->IsAlive() && killer->Prepared()) return killer;
    }
    return nullptr;
}

// The piece's waiting (unsimulated) body, if it has one.
engine::Rigidbody* WaitingBody(const engine::GameObject& object) {
    auto* body = object.GetComponent<engine::Rigidbody>();
    return body && !body->Simulated() ? body : nullptr;
}
}  // namespace

void KnockOff(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius, float force,
              float lifetime) {
    engine::GameObject* object = target.GetGameObject();
    object->SetLayer(0);
    target.SetParent(nullptr, true);
    DelayedKiller* killer = PreparedKiller(*object);
    if (killer) {
        killer->SetEnabled(true);
    } else {
        killer = object->AddComponent<DelayedKiller>();
    }
    if (killer->IsActiveAndEnabled()) {
        killer->Init(lifetime);
    } else {
        // An inactive piece cannot run the routine; the engine's delayed destroy waits the same scaled time.
        engine::Destroy(object, lifetime);
    }
    engine::Rigidbody* body = WaitingBody(*object);
    if (body) {
        body->SetSimulated(true);
    } else {
        body = object->AddComponent<engine::Rigidbody>();
    }
    body->AddExplosionForce(force, forcePosition, forceRadius, 0.0f, engine::ForceMode::Force);
}

void PrepareKnockOff(engine::GameObject& piece, float lifetime) {
    if (!PreparedKiller(piece))
        piece.AddComponent<DelayedKiller>(DelayedKiller::Disabled{})->Prepare(lifetime);
    if (!piece.GetComponent<engine::Rigidbody>()) piece.AddComponent<engine::Rigidbody>(false);
}

}  // namespace Molaris
