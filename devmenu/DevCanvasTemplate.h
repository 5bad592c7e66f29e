#pragma once
// The "DevCanvas" built-in resource: the overlay's template, made in code. A screen-high panel on the left
// (a title bar with the close button, then a scroll view over the list of controls), the round opening
// button at the lower right, one hidden template per kind of view, and a hidden event system for scenes
// without one. The panel starts hidden.

#include <memory>

#include "engine/core/Prefab.h"

namespace DevMenu {

std::shared_ptr<engine::Prefab> BuildDevCanvas();
// Registers the template under DevCanvas::kResourcePath (built on first load).
void RegisterDevCanvas();

}  // namespace DevMenu
