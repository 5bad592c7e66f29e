/*
 * Converts the pointer's height on screen into the rectangle's lower anchor.
 */
#include "devmenu/camera/AnchorResizeHandle.h"

#include "engine/input/Screen.h"
#include "engine/ui/PointerEventData.h"

namespace DevMenu {

void AnchorResizeHandle::OnDrag(engine::PointerEventData& eventData) {
    if (!RectTransform || engine::Screen::Height() <= 0) return;
    engine::Vector2 anchor = RectTransform->AnchorMin();
    // At height 270 on a 1080 pixel screen the anchor becomes 0.25.
    anchor.y = eventData.position.y / static_cast<float>(engine::Screen::Height());
    RectTransform->SetAnchorMin(anchor);
}

}  // namespace DevMenu
