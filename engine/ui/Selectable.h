#pragma once
// The base of the controls a user operates (button, slider, dropdown, input field, toggle, colour picker):
// the interactable flag, the visual state from the pointer (normal, highlighted, pressed, disabled) and the
// tint an adapter applies to the control's target graphic in each state.
//
// A control is interactable when its own flag is set and every canvas group above it allows interaction.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    Selectable() = default;
    // A copy keeps the settings, not the pointer state.
    Selectable(const Selectable& other) = default;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // The own flag and every enclosing canvas group.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value) { targetGraphic = value; }
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value) { colors = value; }

    SelectionState CurrentSelectionState() const;
    // The tint for the current state (colour times multiplier).
    Color CurrentTint() const;

    bool IsPointerInside() const { return pointer->inside; }
    bool IsPointerDown() const { return pointer->down; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnSwitched(bool on) override;
    // Active, enabled and interactable: may the control react to the user now?
    bool CanReact() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    bool interactable = true;
    // Where the pointer is; a copy starts with it away.
    struct PointerState {
        bool inside = false;
        bool down = false;
    };
    ResetOnCopy<PointerState> pointer;
};

}  // namespace engine
