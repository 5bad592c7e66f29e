#pragma once
// The finished look of a treated tooth: when its result is shown, the restoration appears, so a treated tooth
// reads as a restored one rather than as new. A drilled tooth's result is what the drill left (the cutting
// moves it there) and gets the filling cap where the decay was; a filled one gets the filling on its crown.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Molaris {

class Tooth;

class RestoredLook : public engine::Behaviour {
public:
    RestoredLook() = default;
    RestoredLook(const RestoredLook& other) = default;

    // Set in the scene: the tooth whose result this is, and the restoration under the result.
    engine::Ref<Tooth> tooth;
    engine::Ref<engine::GameObject> restoration;
    engine::Ref<engine::GameObject> cutCap;

    void OnEnable() override;
};

}  // namespace Molaris
