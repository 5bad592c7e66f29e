#pragma once
// A fresh engine with an 800 x 600 screen, one screen-space canvas and an event system, and helpers to build
// elements and drive pointers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace engine {
// Prints rectangles in failure messages.
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << r.ToString();
}
}  // namespace engine

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Screen::SetSize(800, 600);
        canvas = CreateCanvas("Canvas");
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    ~UiTest() override { Screen::Reset(); }

    Transform* Root() const { return canvas->GetTransform(); }

    // An element with fixed size whose lower-left corner sits at `corner` of its parent (pivot at the
    // centre).
    RectTransform* Box(const std::string& name, Vector2 corner, Vector2 size, Transform* parent = nullptr) {
        GameObject* object = CreateUiObject(name, parent ? parent : Root());
        auto* rect = object->GetComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(corner + size * 0.5f);
        return rect;
    }
    // A Box with an Image, so that it can be hit.
    RectTransform* ImageBox(const std::string& name, Vector2 corner, Vector2 size,
                            Transform* parent = nullptr) {
        RectTransform* rect = Box(name, corner, size, parent);
        rect->GetGameObject()->AddComponent<Image>();
        return rect;
    }

    void Tap(Vector2 at, int pointer = 0) {
        events->ProcessPointer(pointer, at, true);
        events->ProcessPointer(pointer, at, false);
    }
    // Press at `from`, move to `to` in `steps` samples, release there.
    void Drag(Vector2 from, Vector2 to, int steps, int pointer = 0) {
        events->ProcessPointer(pointer, from, true);
        for (int i = 1; i <= steps; ++i) {
            events->ProcessPointer(pointer, Vector2::Lerp(from, to, static_cast<float>(i) / steps), true);
        }
        events->ProcessPointer(pointer, to, false);
    }

    HeadlessRunner runner;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

MATCHER_P2(RectNear, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
           std::abs(arg.width - expected.width) <= tolerance &&
           std::abs(arg.height - expected.height) <= tolerance;
}

}  // namespace engine::testing
