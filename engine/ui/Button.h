#pragma once
// A push button: a click on it (or Press from an adapter) raises onClick, unless the button is off or not
// interactable (its own flag or an enclosing canvas group).

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    /// Raised by a click (or Press) that the button reacts to.
    EventSource<> onClick() { return clicked; }

    // Presses the button as a click would; returns whether onClick was raised.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> clicked;
};

}  // namespace engine
