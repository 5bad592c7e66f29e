/*
 * Builds scene objects for the UI in code; a canvas is created through the plain element path, so
 * its RectTransform is already there when Canvas is added.
 */
#include "engine/ui/UiObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* CreateUiObject(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

Canvas* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* object = CreateUiObject(std::move(name));
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

}  // namespace engine
