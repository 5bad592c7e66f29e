#pragma once
// One touch for the rest of the game, whether the device has a touch screen or only a mouse, and the tap and
// swipe gestures made with it.
//
// GetTouch(): on a touch screen with a finger down, the engine's first touch unchanged; otherwise, with a
// mouse, a touch built from the left button once per frame (finger id MouseTouchId; began on the press, moved
// or — when the pointer did not move — stationary while held, ended on the release, none otherwise). Several
// calls in one frame return the same touch.
//
// Every frame (Update) the touch drives the gesture recogniser: a began phase starts a gesture, a moved phase
// marks it as a swipe, the ended phase finishes it and raises the static Gesture event with a Tap or a Swipe.
// There is no threshold of time or distance; a resting finger (stationary) does not count as moving.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/DateTime.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "game/input/Gesture.h"

namespace Molaris {

class InputWrapper : public engine::Behaviour {
public:
    static constexpr int MouseTouchId = -1;

    // Raised for every finished gesture, by every instance; shared by all.
    static engine::EventSource<const Molaris::Gesture&> Gesture() { return gestureEvent; }

    InputWrapper() = default;
    // A copy starts idle: no mouse touch and no gesture in progress (else it would finish the original's).
    InputWrapper(const InputWrapper& other) = default;

    // The touch of this frame, or none.
    std::optional<engine::Touch> GetTouch();
    // Forgets the touch in progress: its end produces no gesture.
    void CancelGesture();

    void Update() override;

    // The wall clock the gestures are timed with; none restores the system clock (DateTime::Now). For tests.
    static void SetClock(std::function<engine::DateTime()> clock);

private:
    static inline engine::Event<const Molaris::Gesture&> gestureEvent;
    void GestureStep(const engine::Touch& touch);
    static engine::DateTime Now();

    static engine::Touch ZeroTouch();

    struct RunState {
        engine::Touch mouseTouch = ZeroTouch();
        std::int64_t frame = 0;
        bool touchBegan = false;
        engine::DateTime touchBeganTime;
        bool movedFlag = false;
        engine::Vector2 startTouch;
    };
    engine::ResetOnCopy<RunState> run;
    static inline std::function<engine::DateTime()> clock;
};

}  // namespace Molaris
