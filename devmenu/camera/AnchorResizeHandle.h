#pragma once
// A drag handle that moves the lower edge of a rectangle: each drag sets the rectangle's minimum anchor y to
// the pointer's height as a fraction of the screen (0 at the bottom, 1 at the top), keeping its x.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace DevMenu {

class AnchorResizeHandle final : public engine::Behaviour, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& eventData) override;

    engine::Ref<engine::RectTransform> RectTransform;
};

}  // namespace DevMenu
