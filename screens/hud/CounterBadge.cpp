/*
 * Keeps the badge image enabled exactly while the counter's text is not empty, checked in each
 * LateUpdate.
 */
#include "screens/hud/CounterBadge.h"

namespace Molaris {

void CounterBadge::LateUpdate() {
    engine::TextGraphic* text = counter.Get();
    engine::Image* image = badge.Get();
    if (!text || !image) return;
    const bool shown = !text->GetText().empty();
    if (image->Enabled() != shown) image->SetEnabled(shown);
}

}  // namespace Molaris
