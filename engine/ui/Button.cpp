/*
 * Sends pointer clicks through Press, so both obey the same CanReact check.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
    if (!CanReact()) return false;
    clicked.Raise();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace engine
