#pragma once
// Marks a scene component (image, line renderer, text mesh or styled text) as a target of every colour scheme
// whose target id equals this marker's id. Only active, enabled markers are recoloured.

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ColorSchemeEditor {

class ColorSchemeTargetMarker final : public engine::Behaviour {
public:
    engine::Component* Target() const { return target.Get(); }
    void SetTarget(engine::Component* value) { target = value; }
    int Id() const { return id; }
    void SetId(int value) { id = value; }

private:
    engine::Ref<engine::Component> target;
    int id = 0;
};

}  // namespace ColorSchemeEditor
