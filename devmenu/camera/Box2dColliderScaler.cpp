/*
 * Copies a rectangle's local size and centre to a box collider, both when the rectangle changes
 * and once at the end of Reset.
 */
#include "devmenu/camera/Box2dColliderScaler.h"

#include "engine/core/GameObject.h"

namespace DevMenu {

void Box2dColliderScaler::Reset() {
    // References already set are kept.
    if (!rootTransform) rootTransform = GetComponent<engine::RectTransform>();
    if (!rootCollider) rootCollider = GetComponent<engine::BoxCollider2D>();
    OnRectTransformDimensionsChange();
}

void Box2dColliderScaler::OnRectTransformDimensionsChange() {
    if (!rootTransform || !rootCollider) return;
    const engine::Rect rect = rootTransform->GetRect();
    rootCollider->SetSize(rect.Size());
    rootCollider->SetOffset(rect.Center());
}

}  // namespace DevMenu
