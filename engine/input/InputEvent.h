#pragma once
// A raw pointer event from a back end. Back ends push them in the order they happened; the input module turns
// them into the per-frame state at the frame's input stage.

#include <cstdint>
#include <deque>

#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove };

    Kind kind = Kind::MouseMove;
    int id = 0;         // finger id, or mouse button (0 left, 1 right, 2 middle)
    Vector2 position;   // pixels, origin bottom-left (unused by FingerCancel)

    static InputEvent FingerDown(int finger, Vector2 p) { return {Kind::FingerDown, finger, p}; }
    static InputEvent FingerMove(int finger, Vector2 p) { return {Kind::FingerMove, finger, p}; }
    static InputEvent FingerUp(int finger, Vector2 p) { return {Kind::FingerUp, finger, p}; }
    static InputEvent FingerCancel(int finger) { return {Kind::FingerCancel, finger, {}}; }
    static InputEvent MouseDown(int button, Vector2 p) { return {Kind::MouseDown, button, p}; }
    static InputEvent MouseUp(int button, Vector2 p) { return {Kind::MouseUp, button, p}; }
    static InputEvent MouseMove(Vector2 p) { return {Kind::MouseMove, 0, p}; }
};

using InputEventQueue = std::deque<InputEvent>;

}  // namespace engine
