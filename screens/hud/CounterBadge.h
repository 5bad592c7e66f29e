#pragma once
// The round badge behind a task icon's counter: shown while the counter has something to say, hidden when the
// counter is empty (the task has no teeth left), so a player reads the number at a glance.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris {

class CounterBadge : public engine::Behaviour {
public:
    CounterBadge() = default;
    CounterBadge(const CounterBadge& other) = default;

    // Set in the scene (a copied icon's badge points at the copy's counter).
    engine::Ref<engine::TextGraphic> counter;
    engine::Ref<engine::Image> badge;

    void LateUpdate() override;
};

}  // namespace Molaris
