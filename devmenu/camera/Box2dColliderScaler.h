#pragma once
// Keeps a 2D box collider the size of a user-interface rectangle: on each change of the rectangle's size the
// collider takes the rectangle's local size and centre. Reset fills the two references from the object's own
// components where they are empty.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"

namespace DevMenu {

class Box2dColliderScaler final : public engine::Behaviour, public engine::IRectTransformDimensionsHandler {
public:
    void Reset();
    void OnRectTransformDimensionsChange() override;

    engine::Ref<engine::RectTransform> rootTransform;
    engine::Ref<engine::BoxCollider2D> rootCollider;
};

}  // namespace DevMenu
