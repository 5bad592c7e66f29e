/*
 * Turns touches, or a mouse imitating one, into finished tap and swipe gestures. Update fetches
 * the current touch once and hands it to GestureStep, which remembers the start and raises
 * gestureEvent at the end. GetTouch and GestureStep keep their progress in the shared `run` state.
 */
#include "game/input/InputWrapper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Molaris {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

Touch InputWrapper::ZeroTouch() {
    Touch touch;
    touch.fingerId = 0;
    touch.phase = TouchPhase::Began;  // phase 0
    touch.position = Vector2();
    touch.deltaPosition = Vector2();
    touch.deltaTime = 0.0f;
    touch.tapCount = 0;
    return touch;
}

std::optional<Touch> InputWrapper::GetTouch() {
    // Real touches take precedence over the mouse, and only the first one is followed.
    if (Input::TouchSupported() && Input::TouchCount() > 0) return Input::GetTouch(0);
    if (!Input::MousePresent()) return std::nullopt;

    const std::int64_t now = engine::Time::FrameCount();
    // The mouse touch is computed once per frame. A second computation would compare the position
    // with itself, giving a zero delta and turning Moved into Stationary.
    if (run->frame != now) {
        run->frame = now;
        const engine::Vector3 mouse = Input::MousePosition();
        const Vector2 position(mouse.x, mouse.y);
        if (Input::GetMouseButtonDown(0)) {
            run->mouseTouch.fingerId = MouseTouchId;
            run->mouseTouch.phase = TouchPhase::Began;
            run->mouseTouch.deltaPosition = Vector2();
            run->mouseTouch.position = position;
        } else if (Input::GetMouseButtonUp(0)) {
            run->mouseTouch.fingerId = MouseTouchId;
            run->mouseTouch.phase = TouchPhase::Ended;
            run->mouseTouch.deltaPosition = position - run->mouseTouch.position;
            run->mouseTouch.position = position;
        } else if (Input::GetMouseButton(0)) {
            run->mouseTouch.fingerId = MouseTouchId;
            run->mouseTouch.phase = TouchPhase::Moved;
            run->mouseTouch.deltaPosition = position - run->mouseTouch.position;
            run->mouseTouch.position = position;
            // The limit is on the squared length, so it means 0.00001 pixels: a held button counts
            // as moved at practically any motion.
            if (run->mouseTouch.deltaPosition.SqrMagnitude() < 1e-10f)
                run->mouseTouch.phase = TouchPhase::Stationary;
        } else {
            // Replaces the finger id, so the frame after a release no longer reports the ended
            // touch.
            run->mouseTouch = ZeroTouch();
        }
    }
    if (run->mouseTouch.fingerId == MouseTouchId) return run->mouseTouch;
    return std::nullopt;
}

// With touchBegan cleared, the remaining Moved and Ended phases of the current touch are ignored
// until another Began.
void InputWrapper::CancelGesture() {
    run->touchBegan = false;
    run->movedFlag = false;
}

void InputWrapper::Update() {
    if (const std::optional<Touch> touch = GetTouch()) GestureStep(*touch);
}

void InputWrapper::GestureStep(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            run->touchBegan = true;
            run->touchBeganTime = Now();
            run->movedFlag = false;
            run->startTouch = touch.position;
            break;
        case TouchPhase::Moved:
            if (run->touchBegan) run->movedFlag = true;
            break;
        case TouchPhase::Ended: {
            if (!run->touchBegan) break;
            // The kind depends on movedFlag alone, not on distance. Pressed at (100, 200), moved
            // and released at (160, 200) gives a Swipe with delta (60, 0).
            const Molaris::Gesture gesture(run->movedFlag ? GestureType::Swipe : GestureType::Tap,
                                           Now() - run->touchBeganTime, touch.position - run->startTouch);
            // Closed before the event is raised, so a handler that throws cannot leave the touch
            // open, and a repeated Ended raises nothing.
            run->touchBegan = false;
            run->touchBeganTime = engine::DateTime::MinValue();
            gestureEvent.Raise(gesture);
            break;
        }
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void InputWrapper::SetClock(std::function<engine::DateTime()> value) {
    clock = std::move(value);
}

// An empty clock function falls back to the real time.
engine::DateTime InputWrapper::Now() {
    return clock ? clock() : engine::DateTime::Now();
}

}  // namespace Molaris
