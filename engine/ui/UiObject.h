#pragma once
// Creating UI elements in code: a scene object with a RectTransform (and, for a canvas, the canvas).

#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Canvas;

// A scene object with a RectTransform, under `parent` (nullptr: at the scene's root).
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);
// A root scene object with a RectTransform and a screen-space Canvas; returns the canvas.
Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);

}  // namespace engine
