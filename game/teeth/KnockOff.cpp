#include "game/teeth/KnockOff.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/teeth/DelayedKiller.h"

namespace Molaris {

void KnockOff(engine::Transform& target, engine::Vector3 forcePosition, float forceRadius, float force,
              float lifetime) {
    engine::GameObject* object = target.GetGameObject();
    object->SetLayer(0);
    target.SetParent(nullptr, true);
    auto* killer = object->AddComponent<DelayedKiller>();
    if (killer->IsActiveAndEnabled()) {
        killer->Init(lifetime);
    } else {
        // An inactive piece cannot run the routine; the engine's delayed destroy waits the same scaled time.
        engine::Destroy(object, lifetime);
    }
    object->AddComponent<engine::Rigidbody>()->AddExplosionForce(force, forcePosition, forceRadius, 0.0f,
                                                                 engine::ForceMode::Force);
}

}  // namespace Molaris
