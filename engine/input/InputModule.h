#pragma once
// Turns a back end's raw pointer events into the per-frame input state that Input reports.
//
// At the input stage of every frame: touches that ended or were cancelled in the previous frame are dropped,
// the others become stationary with no movement, the back end adds this frame's events, and the queued events
// are applied in order. A touch's phase for the frame follows: Began when its finger went down, Ended or
// Canceled when it went up, Moved when its position changed since the previous frame, else Stationary. A
// finger (or button) that goes down and up between two frames shows both: the release and everything after it
// wait for the next frame, so no press is ever lost.
//
// When mouse simulation is on (the default), the first finger to touch the screen also drives mouse button 0
// and the pointer position, so code that reads the primary button works on touch screens.
//
// A modal layer drawn above the game (the overlay's dialog) captures the pointer while it is up: reads then
// report no touches and no buttons pressed, held or released, so neither the UI nor the game acts under it
// (the layer's own buttons are served by the immediate GUI, which sees the window's events itself). A finger
// or button that was down at any moment of the capture stays hidden until it is lifted, even when the
// capture ends first: nobody under the layer sees half of a press.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Input;

    static constexpr int kMouseButtons = 3;

    void OnStage(FrameStage stage) override;

    // Takes the back end; returns it for set-up. Replacing a back end keeps the current state.
    InputBackend& SetBackend(std::unique_ptr<InputBackend> backend);
    InputBackend* Backend() const { return backend.get(); }

    // For event-driven back ends: events that arrived since the last input stage.
    void Push(const InputEvent& event) {
        if (recorder) recorder->OnEvent(event);
        queue.push_back(event);
    }
    // Tells `recorder` (none: nobody) every event taken in and every frame, from now on.
    void SetRecorder(InputRecorder* value) { recorder = value; }
    std::size_t QueuedEvents() const { return queue.size(); }

    bool TouchSupported() const { return backend && backend->TouchSupported(); }
    bool MousePresent() const { return backend && backend->MousePresent(); }
    bool SimulateMouseWithTouches() const { return simulateMouse; }
    void SetSimulateMouseWithTouches(bool value) { simulateMouse = value; }

    // This frame's touches, in the order their fingers went down.
    std::span<const Touch> Touches() const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 MousePosition() const;
    // Clears what this frame reports, until the next input stage.
    void ResetInputAxes() { reset = true; }

    /// Takes the pointer from everything that reads input (true), or gives it back (false); see above.
    void SetCaptured(bool value);
    bool IsCaptured() const { return captured; }
    /// Whether that finger, or mouse button, is kept from readers now: captured, or taken by a capture and
    /// still down.
    bool FingerWithheld(int finger) const { return captured || Swallowed(finger); }
    bool ButtonWithheld(int button) const;
    // The frame whose state this is.
    std::int64_t StateFrame() const { return stateFrame; }

private:
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void BeginFrame();
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const InputEvent& event);
    void FinishFrame();
    Touch* FindTouch(int finger);
    // While captured: every finger and button down now is hidden until lifted.
    void Swallow();
    bool Swallowed(int finger) const;
    void RefreshVisible();

    std::unique_ptr<InputBackend> backend;
    InputRecorder* recorder = nullptr;
    InputEventQueue queue;
    std::vector<Touch> touches;
    std::vector<Vector2> previousPositions;  // parallel to touches: position at the previous frame
    std::array<ButtonState, kMouseButtons> realButtons{};
    Vector2 pointerPosition;  // the mouse's, or the first finger's while it drives the pointer
    // Mouse button 0 and pointer as driven by the first finger.
    bool simulateMouse = true;
    int primaryFinger = -1;
    bool primaryActive = false;
    ButtonState simulatedButton;
    bool reset = false;
    std::int64_t stateFrame = 0;
    // Capture: the fingers and buttons it took, and the touches readers see (those it did not take).
    bool captured = false;
    std::vector<int> swallowedFingers;
    std::array<bool, kMouseButtons> swallowedButtons{};
    bool swallowedPrimary = false;
    std::vector<Touch> visible;
};

}  // namespace engine
