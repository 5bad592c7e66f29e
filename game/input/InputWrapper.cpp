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
    if (Input::TouchSupported() && Input::TouchCount() > 0) return Input::GetTouch(0);
    if (!Input::MousePresent()) return std::nullopt;

    const std::int64_t now = engine::Time::FrameCount();
    if (frame != now) {
        frame = now;
        const engine::Vector3 mouse = Input::MousePosition();
        const Vector2 position(mouse.x, mouse.y);
        if (Input::GetMouseButtonDown(0)) {
            mouseTouch.fingerId = MouseTouchId;
            mouseTouch.phase = TouchPhase::Began;
            mouseTouch.deltaPosition = Vector2();
            mouseTouch.position = position;
        } else if (Input::GetMouseButtonUp(0)) {
            mouseTouch.fingerId = MouseTouchId;
            mouseTouch.phase = TouchPhase::Ended;
            mouseTouch.deltaPosition = position - mouseTouch.position;
            mouseTouch.position = position;
        } else if (Input::GetMouseButton(0)) {
            mouseTouch.fingerId = MouseTouchId;
            mouseTouch.phase = TouchPhase::Moved;
            mouseTouch.deltaPosition = position - mouseTouch.position;
            mouseTouch.position = position;
            if (mouseTouch.deltaPosition.SqrMagnitude() < 1e-10f) mouseTouch.phase = TouchPhase::Stationary;
        } else {
            mouseTouch = ZeroTouch();
        }
    }
    if (mouseTouch.fingerId == MouseTouchId) return mouseTouch;
    return std::nullopt;
}

void InputWrapper::CancelGesture() {
    touchBegan = false;
    movedFlag = false;
}

void InputWrapper::Update() {
    if (const std::optional<Touch> touch = GetTouch()) GestureStep(*touch);
}

void InputWrapper::GestureStep(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            touchBegan = true;
            touchBeganTime = Now();
            movedFlag = false;
            startTouch = touch.position;
            break;
        case TouchPhase::Moved:
            if (touchBegan) movedFlag = true;
            break;
        case TouchPhase::Ended: {
            if (!touchBegan) break;
            const Molaris::Gesture gesture(movedFlag ? GestureType::Swipe : GestureType::Tap,
                                           Now() - touchBeganTime, touch.position - startTouch);
            touchBegan = false;
            touchBeganTime = engine::DateTime::MinValue();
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

engine::DateTime InputWrapper::Now() {
    return clock ? clock() : engine::DateTime::Now();
}

}  // namespace Molaris
