#pragma once
// A back end that plays a script: "press at (x, y) on frame n, move, release". Frames are numbered as
// Time::FrameCount() counts them (the first Step is frame 1); events due on a frame are applied at its input
// stage, so that frame's Update sees them. Events scheduled for a frame already past go out at the next
// input stage. Used by tests and by the autoplay bot (which schedules on the coming frame).
//
//   auto& script = Input::UseBackend<ScriptedInput>();
//   script.Press(1, {100, 200}).MoveTo(2, {130, 200}).Release(3, {130, 200});

#include <cstdint>
#include <map>

#include "engine/input/InputBackend.h"

namespace engine {

class ScriptedInput final : public InputBackend {
public:
    // A desktop by default: a mouse, no touch screen.
    ScriptedInput() = default;
    ScriptedInput(bool touchSupported, bool mousePresent) : touch(touchSupported), mouse(mousePresent) {}

    bool TouchSupported() const override { return touch; }
    bool MousePresent() const override { return mouse; }
    void SetTouchSupported(bool value) { touch = value; }
    void SetMousePresent(bool value) { mouse = value; }

    void Pump(std::int64_t frame, InputEventQueue& queue) override;

    ScriptedInput& At(std::int64_t frame, const InputEvent& event);

    ScriptedInput& FingerDown(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerMove(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerUp(std::int64_t frame, int finger, Vector2 position);
    ScriptedInput& FingerCancel(std::int64_t frame, int finger);
    ScriptedInput& MouseDown(std::int64_t frame, int button, Vector2 position);
    ScriptedInput& MouseMove(std::int64_t frame, Vector2 position);
    ScriptedInput& MouseUp(std::int64_t frame, int button, Vector2 position);

    // The primary pointer, whatever the device: finger 0 on a touch screen, else the left mouse button.
    ScriptedInput& Press(std::int64_t frame, Vector2 position);
    ScriptedInput& MoveTo(std::int64_t frame, Vector2 position);
    ScriptedInput& Release(std::int64_t frame, Vector2 position);
    // Press on `frame` at `from`, move in a straight line reaching `to` after `frames` frames, release there
    // on the frame after. `frames` below 1 counts as 1.
    ScriptedInput& Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames);

    // Events not yet handed to the engine.
    std::size_t Pending() const { return script.size(); }
    void Clear() { script.clear(); }

private:
    bool touch = false;
    bool mouse = true;
    std::multimap<std::int64_t, InputEvent> script;  // equal frames keep their insertion order
};

}  // namespace engine
