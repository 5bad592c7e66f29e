/*
 * Moves the opening button with the pointer and turns its clicks into the clicked event. Awake,
 * OnDrag and OnEndDrag share clickLink, whose connected state decides whether a tap is reported.
 */
#include "devmenu/DraggableButton.h"

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace DevMenu {

void DraggableButton::Awake() {
    if (engine::Image* own = GetImage()) imageStartColor = own->Color();
    // Has to precede AttachClick, which does nothing without a button.
    button = GetComponent<engine::Button>();
    AttachClick();
}

engine::Image* DraggableButton::GetImage() {
    if (!image) image = GetComponent<engine::Image>();
    return image.Get();
}

void DraggableButton::AttachClick() {
    // OnEndDrag may come while the link still stands; a second one would raise the event twice per
    // tap.
    if (!button || clickLink.Connected()) return;
    clickLink = button->onClick().Add([this] { Click(); });
}

void DraggableButton::OnDrag(engine::PointerEventData& eventData) {
    GetTransform()->SetPosition(engine::Vector3(eventData.position.x, eventData.position.y, 0.0f));
    clickLink.Disconnect();
}

void DraggableButton::OnEndDrag(engine::PointerEventData& eventData) {
    (void)eventData;
    AttachClick();
}

void DraggableButton::ShowImage() {
    if (engine::Image* own = GetImage()) own->SetColor(imageStartColor);
}

void DraggableButton::HideImage() {
    if (engine::Image* own = GetImage()) own->SetColor(engine::Color(0, 0, 0, 0));
}

}  // namespace DevMenu
