#pragma once
// The menu's opening button, which the user can drag out of the way. A plain tap opens the menu; the release
// that ends a drag does not: while a drag is in progress the click handler is detached, so a click reported
// for the releasing touch reaches nobody, and the end of the drag attaches it again. The handler is attached
// at most once, however the drag events arrive, so one tap opens the menu once.
//
// Hiding the image (for clean captures) leaves the button where it is and clickable.

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace DevMenu {

class DraggableButton final : public engine::Behaviour,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    engine::EventSource<> OnClick() { return clicked; }

    void Awake() override;
    void OnDestroy() override { clickLink.Disconnect(); }
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Click() { clicked.Raise(); }
    void ShowImage();
    void HideImage();

    engine::Ref<engine::Button> button;
    engine::Color imageStartColor;

private:
    engine::Image* GetImage();
    void AttachClick();

    engine::Event<> clicked;
    engine::Ref<engine::Image> image;
    engine::ScopedConnection clickLink;  // a copy starts detached
};

}  // namespace DevMenu
