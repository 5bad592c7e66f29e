/*
 * Holds events in a multimap keyed by frame and hands them to the queue once their frame is
 * pumped. The scheduling calls all end in At, so frames can be scheduled in any order and calls
 * can be chained.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

void ScriptedInput::Pump(std::int64_t frame, InputEventQueue& queue) {
    // The range takes in overdue frames too: with events on 3, 5 and 8, Pump(5) sends 3 and 5 and
    // leaves 8.
    const auto end = script.upper_bound(frame);
    for (auto it = script.begin(); it != end; ++it) queue.push_back(it->second);
    script.erase(script.begin(), end);
}

ScriptedInput& ScriptedInput::At(std::int64_t frame, const InputEvent& event) {
    script.emplace(frame, event);
    return *this;
}

ScriptedInput& ScriptedInput::FingerDown(std::int64_t frame, int finger, Vector2 p) {
    return At(frame, InputEvent::FingerDown(finger, p));
}
ScriptedInput& ScriptedInput::FingerMove(std::int64_t frame, int finger, Vector2 p) {
    return At(frame, InputEvent::FingerMove(finger, p));
}
ScriptedInput& ScriptedInput::FingerUp(std::int64_t frame, int finger, Vector2 p) {
    return At(frame, InputEvent::FingerUp(finger, p));
}
ScriptedInput& ScriptedInput::FingerCancel(std::int64_t frame, int finger) {
    return At(frame, InputEvent::FingerCancel(finger));
}
ScriptedInput& ScriptedInput::MouseDown(std::int64_t frame, int button, Vector2 p) {
    return At(frame, InputEvent::MouseDown(button, p));
}
ScriptedInput& ScriptedInput::MouseMove(std::int64_t frame, Vector2 p) {
    return At(frame, InputEvent::MouseMove(p));
}
ScriptedInput& ScriptedInput::MouseUp(std::int64_t frame, int button, Vector2 p) {
    return At(frame, InputEvent::MouseUp(button, p));
}

// The device is chosen when the event is scheduled, not when it is pumped, so changing touch
// support between Press and Release would mix finger and mouse events.
ScriptedInput& ScriptedInput::Press(std::int64_t frame, Vector2 p) {
    return touch ? FingerDown(frame, 0, p) : MouseDown(frame, 0, p);
}
ScriptedInput& ScriptedInput::MoveTo(std::int64_t frame, Vector2 p) {
    return touch ? FingerMove(frame, 0, p) : MouseMove(frame, p);
}
ScriptedInput& ScriptedInput::Release(std::int64_t frame, Vector2 p) {
    return touch ? FingerUp(frame, 0, p) : MouseUp(frame, 0, p);
}

ScriptedInput& ScriptedInput::Drag(std::int64_t frame, Vector2 from, Vector2 to, int frames) {
    frames = std::max(frames, 1);
    // With frame 10 and frames 4: press on 10, moves on 11 to 14 at 1/4, 2/4, 3/4 and 4/4 of the
    // way, release on 15.
    Press(frame, from);
    for (int i = 1; i <= frames; ++i) {
        MoveTo(frame + i,
               Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    }
    return Release(frame + frames + 1, to);
}

}  // namespace engine
