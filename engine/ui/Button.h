#pragma once
// A push button: a click on it (or Press from an adapter) raises onClick, unless the button is off or not
// interactable (its own flag or an enclosing canvas group).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    UiEvent<> onClick;

    // Presses the button as a click would; returns whether onClick was raised.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
