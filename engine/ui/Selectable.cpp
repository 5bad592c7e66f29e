#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// A copy keeps the settings, not the pointer state.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      interactable(other.interactable) {}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::CombinedInteractable(GetGameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    Color tint = colors.normalColor;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    return tint * colors.colorMultiplier;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
}
void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pointerDown = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
}

void Selectable::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (!on) {
        pointerInside = false;
        pointerDown = false;
    }
}

}  // namespace engine
