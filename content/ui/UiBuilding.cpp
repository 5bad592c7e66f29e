#include "content/ui/UiBuilding.h"

#include "engine/ui/UiObject.h"

namespace Molaris::Content {

engine::GameObject* UiChild(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* object = engine::CreateUiObject(name, parent);
    object->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    return object;
}

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 position) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

engine::GameObject* UiBox(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Vector2 position) {
    engine::GameObject* object = engine::CreateUiObject(name, parent);
    Place(object, anchor, size, position);
    return object;
}

}  // namespace Molaris::Content
