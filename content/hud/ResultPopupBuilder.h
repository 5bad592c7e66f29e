#pragma once
// Builds the result popup (a dimmed panel with a title and a "NEXT" button, hidden at start, with show / hide
// animator states) and a progress bar (background, fill picture and an optional value label).

#include "engine/core/Transform.h"
#include "screens/hud/LevelResultPopup.h"
#include "screens/hud/ProgressBar.h"

namespace Molaris::Content {

LevelResultPopup* BuildLevelResultPopup(engine::Transform* parent);

// Fill "Fill" spans anchors 0..1; with `withLabel` a text "Value" shows 0..100 as whole numbers.
ProgressBar* BuildProgressBar(engine::Transform* parent, bool withLabel);

}  // namespace Molaris::Content
