#pragma once
// What the event system knows about one pointer (the mouse or a finger) while it sends events about it.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the element's root canvas
    int depth = 0;         // draw order; higher is drawn later (on top)

    bool IsValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // movement since the previous sample
    Vector2 pressPosition;  // where the current press began

    RaycastResult pointerCurrentRaycast;  // what is under the pointer now
    RaycastResult pointerPressRaycast;    // what was under it when the press began

    Ref<GameObject> pointerEnter;     // the element the pointer is over
    Ref<GameObject> pointerPress;     // the element that took the press (and will get up and click)
    Ref<GameObject> rawPointerPress;  // the element hit when the press began, handler or not
    Ref<GameObject> pointerDrag;      // the element that gets drag events for this press
    Ref<GameObject> lastPress;        // the element of the previous press

    bool pressed = false;           // the pointer is down
    bool eligibleForClick = false;  // a release now would be a click
    bool dragging = false;          // the press has become a drag
    // When false the press turns into a drag at its first movement (sliders set this).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click
    bool used = false;       // a handler may mark the event as consumed

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    void Use() { used = true; }
};

}  // namespace engine
