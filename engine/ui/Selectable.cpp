/*
 * Derives a control's visual state from its interactable flag, the canvas groups above it and two
 * pointer flags. The pointer handlers only record those flags; state and tint are computed on
 * request, so a change in interactability shows without any update call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::CombinedInteractable(GetGameObject());
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order is the priority: disabled hides a held press, and a press hides the hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointer->down) return SelectionState::Pressed;
    if (pointer->inside) return SelectionState::Highlighted;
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
    pointer->inside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointer->inside = false;
}
void Selectable::OnPointerDown(PointerEventData&) {
    // A press made while not interactable isn't recorded, so enabling the control mid-press
    // doesn't show it as pressed. Release clears the flag unconditionally.
    if (IsInteractable()) pointer->down = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointer->down = false;
}

void Selectable::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    // Dropping both flags keeps a stale hover or press from showing when the control comes back
    // on.
    if (!on) {
        pointer->inside = false;
        pointer->down = false;
    }
}

}  // namespace engine
