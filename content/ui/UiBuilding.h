#pragma once
// Small helpers the content builders share to lay out UI objects: a child of a given size, a rectangle pinned
// to one anchor point of its parent, and a bold label centred in its rectangle.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris::Content {

// A UI object named `name` under `parent`, `size` wide and high, with the default anchors.
engine::GameObject* UiChild(const char* name, engine::Transform* parent, engine::Vector2 size);

// Pins `object`'s rectangle to the point `anchor` of its parent (both anchors there), `size` large, its pivot
// at `position` from that point.
engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 position);

// A UI object named `name` under `parent`, placed as Place does.
engine::GameObject* UiBox(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                          engine::Vector2 size, engine::Vector2 position);

// A screen canvas named `name` whose units grow and shrink with the screen: laid out for 1280 x 720, its
// width and height weighed equally, so the same layout reads at the same size on a phone's many pixels as on
// a window's few.
engine::Canvas* CreateScaledCanvas(const char* name);

// A canvas over everything with a dark picture that fades away when the scene opens (SceneFadeIn).
void AddSceneFadeIn();

// Adds a text component of type TextType (Text or StyledText) to `object`: bold, centred, `fontSize` high.
template <class TextType>
TextType* AddBoldLabel(engine::GameObject* object, const char* text, float fontSize) {
    auto* label = object->AddComponent<TextType>(text);
    label->SetFontSize(fontSize);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

}  // namespace Molaris::Content
