#pragma once
// The menu scene's dentist chair: where a patient figure is put, and its confetti.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Molaris {

class Chair : public engine::Behaviour {
public:
    Chair() = default;
    Chair(const Chair&) = default;

    // Set in the scene.
    engine::Ref<engine::Transform> patientContainer;
    std::vector<engine::Ref<engine::GameObject>> confettis;

    engine::Transform* PatientContainer() const { return patientContainer.Get(); }
    // Shows or hides every confetti object.
    void SetConfettiVisible(bool isVisible) {
        for (const auto& confetti : confettis) {
            if (confetti) confetti->SetActive(isVisible);
        }
    }
};

}  // namespace Molaris
