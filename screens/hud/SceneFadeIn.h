#pragma once
// A short fade from dark when a scene opens (the menu after a level, a level after the menu): a canvas group
// over everything goes from opaque to clear in real time and then switches its object off. It never takes
// clicks, so the scene underneath can be used while it fades.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Molaris {

class SceneFadeIn : public engine::Behaviour {
public:
    static constexpr float Duration = 0.35f;  // seconds

    SceneFadeIn() = default;
    SceneFadeIn(const SceneFadeIn& other) = default;

    // Set in the scene.
    engine::Ref<engine::CanvasGroup> group;

    void Start() override;
};

}  // namespace Molaris
