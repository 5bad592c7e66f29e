/*
 * Creates UI objects and sets their rectangles through anchors, size and position. UiBox creates
 * an object and hands it to Place, while the scene fade starts from UiChild and then stretches the
 * result over its canvas. The object passed to Place must already have a RectTransform, because
 * the lookup is used unchecked.
 */
#include "content/ui/UiBuilding.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "screens/hud/SceneFadeIn.h"

namespace Molaris::Content {

engine::GameObject* UiChild(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* object = engine::CreateUiObject(name, parent);
    object->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    return object;
}

engine::RectTransform* Place(engine::GameObject* object, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 position) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    // With both anchors on one point the parent adds no extent, so the size delta is the full
    // size.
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

engine::Canvas* CreateScaledCanvas(const char* name) {
    engine::Canvas* canvas = engine::CreateCanvas(name);
    auto* scaler = canvas->GetGameObject()->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    // A 2560 x 1440 screen doubles both reference sides, so the scale is 2; the weighting matters
    // only when the aspect ratio differs.
    scaler->SetMatchWidthOrHeight(0.5f);
    return canvas;
}

void AddSceneFadeIn() {
    engine::Canvas* canvas = engine::CreateCanvas("SceneFade", 1000);
    auto* group = canvas->GetGameObject()->AddComponent<engine::CanvasGroup>();
    engine::GameObject* cover = UiChild("Cover", canvas->GetTransform(), {0, 0});
    auto* rect = cover->GetComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the cover match the canvas at any
    // resolution.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    cover->AddComponent<engine::Image>()->SetColor(engine::Color(0.04f, 0.07f, 0.1f, 1.0f));
    // The group is assigned after AddComponent returns, so SceneFadeIn cannot use it while being
    // added.
    canvas->GetGameObject()->AddComponent<SceneFadeIn>()->group = group;
}

}  // namespace Molaris::Content
