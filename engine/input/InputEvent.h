#pragma once
// A raw pointer event from a back end. Back ends push them in the order they happened; the input module turns
// them into the per-frame state at the frame's input stage.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

struct InputEvent {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseUp, MouseMove };

    Kind kind = Kind::MouseMove;
    int id = 0;        // finger id, or mouse button (0 left, 1 right, 2 middle)
    Vector2 position;  // pixels, origin bottom-left (unused by FingerCancel)

    static InputEvent FingerDown(int finger, Vector2 p) { return {Kind::FingerDown, finger, p}; }
    static InputEvent FingerMove(int finger, Vector2 p) { return {Kind::FingerMove, finger, p}; }
    static InputEvent FingerUp(int finger, Vector2 p) { return {Kind::FingerUp, finger, p}; }
    static InputEvent FingerCancel(int finger) { return {Kind::FingerCancel, finger, {}}; }
    static InputEvent MouseDown(int button, Vector2 p) { return {Kind::MouseDown, button, p}; }
    static InputEvent MouseUp(int button, Vector2 p) { return {Kind::MouseUp, button, p}; }
    static InputEvent MouseMove(Vector2 p) { return {Kind::MouseMove, 0, p}; }
};

// Events waiting for the input stage, oldest first. Kept in one buffer that is reused once drained, so that
// feeding a few events every frame does not allocate.
class InputEventQueue {
public:
    bool empty() const { return head == events.size(); }
    std::size_t size() const { return events.size() - head; }
    const InputEvent& front() const { return events[head]; }
    void push_back(const InputEvent& event) {
        // Events held over from earlier frames: reuse the room of those already taken before growing.
        if (head > 0 && events.size() == events.capacity()) {
            events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        events.push_back(event);
    }
    void pop_front() {
        if (++head < events.size()) return;
        events.clear();
        head = 0;
    }
    void clear() {
        events.clear();
        head = 0;
    }
    std::vector<InputEvent>::const_iterator begin() const {
        return events.begin() + static_cast<std::ptrdiff_t>(head);
    }
    std::vector<InputEvent>::const_iterator end() const { return events.end(); }

private:
    std::vector<InputEvent> events;
    std::size_t head = 0;
};

}  // namespace engine
