/*
 * Builds the input state of a frame and answers reads from it. BeginFrame ages the previous state,
 * the back end adds to the queue, Apply consumes events until one has to wait, and FinishFrame
 * works out movement and the finger-driven mouse button. Swallow then marks what a capture hides,
 * and RefreshVisible copies out the remaining touches. The order matters, since each step works on
 * what the earlier ones left.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
// Compared with a squared distance, so a touch that moved less than 0.00001 pixels still counts as
// stationary.
constexpr float kStillEpsilon = 1e-10f;
}

InputBackend& InputModule::SetBackend(std::unique_ptr<InputBackend> value) {
    backend = std::move(value);
    return *backend;
}

void InputModule::OnStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    BeginFrame();
    // Taken before the pump so that only the new tail goes to the recorder. With 2 events already
    // waiting and 3 pumped, recording starts at index 2; telling the first 2 again would double
    // them.
    const std::size_t waiting = queue.size();
    if (backend) backend->Pump(stateFrame, queue);
    if (recorder) {
        // What the back end added now; events pushed between frames were told as they came.
        auto added = queue.begin() + static_cast<std::ptrdiff_t>(waiting);
        for (; added != queue.end(); ++added) recorder->OnEvent(*added);
        recorder->OnFrame(stateFrame, Time::UnscaledDeltaTime(), Screen::Width(), Screen::Height());
    }
    while (!queue.empty() && Apply(queue.front())) queue.pop_front();
    FinishFrame();
    // Needs the finished frame: a press that began during the capture, and the simulated button it
    // drives, must be marked before the visible list is built.
    if (captured) Swallow();
    RefreshVisible();
}

// Takes effect at once, without waiting for the input stage. Lifting the capture leaves the
// swallowed marks in place; BeginFrame clears them after the release.
void InputModule::SetCaptured(bool value) {
    captured = value;
    if (captured) Swallow();
    RefreshVisible();
}

bool InputModule::ButtonWithheld(int button) const {
    if (captured || (button == 0 && swallowedPrimary)) return true;
    return button >= 0 && button < kMouseButtons && swallowedButtons[static_cast<std::size_t>(button)];
}

void InputModule::Swallow() {
    for (const Touch& t : touches) {
        if (!Swallowed(t.fingerId)) swallowedFingers.push_back(t.fingerId);
    }
    for (std::size_t i = 0; i < realButtons.size(); ++i) {
        const ButtonState& b = realButtons[i];
        // A release counts too: the button is no longer held, but its up flag would otherwise
        // still reach readers this frame.
        if (b.held || b.down || b.up) swallowedButtons[i] = true;
    }
    if (primaryActive || simulatedButton.held || simulatedButton.down || simulatedButton.up)
        swallowedPrimary = true;
}

bool InputModule::Swallowed(int finger) const {
    return std::find(swallowedFingers.begin(), swallowedFingers.end(), finger) != swallowedFingers.end();
}

// Rebuilds the list behind the span that Touches returns, so a span must not be kept across an
// input stage or a SetCaptured call.
void InputModule::RefreshVisible() {
    visible.clear();
    for (const Touch& t : touches) {
        if (!Swallowed(t.fingerId)) visible.push_back(t);
    }
}

void InputModule::BeginFrame() {
    stateFrame = Time::FrameCount();
    reset = false;
    // Compacts both arrays in place. The index out never passes i, so no touch is overwritten
    // before it is read; with A ended and B still down, B moves from index 1 to 0.
    std::size_t out = 0;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) continue;
        touches[out] = touches[i];
        touches[out].phase = TouchPhase::Stationary;
        touches[out].deltaPosition = Vector2();
        previousPositions[out] = touches[out].position;
        ++out;
    }
    touches.resize(out);
    previousPositions.resize(out);
    for (auto& b : realButtons) b.down = b.up = false;
    simulatedButton.down = simulatedButton.up = false;
    // What a capture took comes back once it was lifted (its end, hidden, was reported last frame).
    std::erase_if(swallowedFingers, [this](int finger) { return FindTouch(finger) == nullptr; });
    for (std::size_t i = 0; i < realButtons.size(); ++i) {
        if (!realButtons[i].held) swallowedButtons[i] = false;
    }
    if (!primaryActive && !simulatedButton.held) swallowedPrimary = false;
}

Touch* InputModule::FindTouch(int finger) {
    for (auto& t : touches) {
        if (t.fingerId == finger) return &t;
    }
    return nullptr;
}

bool InputModule::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::FingerDown: {
            if (Touch* t = FindTouch(event.id)) {
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                    t->phase == TouchPhase::Canceled) {
                    return false;
                }
                // The previous touch of this finger never reported its end: it is cancelled, and the new one
                // begins next frame.
                t->phase = TouchPhase::Canceled;
                return false;
            }
            Touch t;
            t.fingerId = event.id;
            t.phase = TouchPhase::Began;
            t.position = event.position;
            touches.push_back(t);
            // Keeps the arrays the same length, as FinishFrame reads both with one index.
            previousPositions.push_back(event.position);
            return true;
        }
        case Kind::FingerMove: {
            Touch* t = FindTouch(event.id);
            if (!t) return true;  // a finger we never saw go down
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
            // Several moves in one frame collapse into the last; FinishFrame measures from the
            // previous frame's position.
            t->position = event.position;
            return true;
        }
        case Kind::FingerUp:
        case Kind::FingerCancel: {
            Touch* t = FindTouch(event.id);
            if (!t) return true;
            if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                t->phase == TouchPhase::Canceled) {
                return false;
            }
            if (event.kind == Kind::FingerUp) t->position = event.position;
            t->phase = event.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::MouseDown:
        case Kind::MouseUp: {
            // Consumed rather than refused, or an unknown button would block the queue for good.
            if (event.id < 0 || event.id >= kMouseButtons) return true;
            ButtonState& b = realButtons[static_cast<std::size_t>(event.id)];
            const bool pressing = event.kind == Kind::MouseDown;
            if (b.down || b.up) return false;     // the button already changed this frame
            if (b.held == pressing) return true;  // nothing changes
            b.held = pressing;
            (pressing ? b.down : b.up) = true;
            pointerPosition = event.position;
            return true;
        }
        case Kind::MouseMove:
            pointerPosition = event.position;
            return true;
    }
    return true;
}

void InputModule::FinishFrame() {
    const float dt = Time::UnscaledDeltaTime();
    for (std::size_t i = 0; i < touches.size(); ++i) {
        Touch& t = touches[i];
        t.deltaTime = dt;
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = Vector2();
            continue;
        }
        t.deltaPosition = t.position - previousPositions[i];
        if (t.phase == TouchPhase::Stationary && t.deltaPosition.SqrMagnitude() >= kStillEpsilon) {
            t.phase = TouchPhase::Moved;
        }
    }

    // The first finger drives mouse button 0.
    if (!simulateMouse) {
        primaryFinger = -1;
        // Switching simulation off in mid-press still gives readers one release.
        if (primaryActive) simulatedButton.up = true;
        primaryActive = simulatedButton.held = false;
        return;
    }
    const Touch* primary = nullptr;
    if (primaryActive) {
        for (const auto& t : touches) {
            if (t.fingerId == primaryFinger) primary = &t;
        }
        if (!primary) {  // lost without an end
            primaryActive = simulatedButton.held = false;
            simulatedButton.up = true;
        }
    }
    // Only a touch that began this frame can take over. If fingers 1 and 2 are down and 1 lifts,
    // the simulated button goes up and stays up until another finger goes down.
    if (!primaryActive) {
        for (const auto& t : touches) {
            if (t.phase == TouchPhase::Began) {
                primary = &t;
                primaryFinger = t.fingerId;
                primaryActive = true;
                simulatedButton.held = simulatedButton.down = true;
                break;
            }
        }
    }
    if (!primary) return;
    // Set after the queue was applied, so the finger overrides mouse moves of the same frame, and
    // a release reports its last position.
    pointerPosition = primary->position;
    if (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled) {
        simulatedButton.held = false;
        simulatedButton.up = true;
        primaryActive = false;
    }
}

std::span<const Touch> InputModule::Touches() const {
    if (reset) return {};
    return visible;
}

// Real and simulated presses are masked separately. A capture needs no test here, because Swallow
// has already marked whatever was down.
bool InputModule::GetMouseButton(int button) const {
    if (reset || button < 0 || button >= kMouseButtons) return false;
    const auto i = static_cast<std::size_t>(button);
    return (!swallowedButtons[i] && realButtons[i].held) ||
           (button == 0 && !swallowedPrimary && simulatedButton.held);
}

bool InputModule::GetMouseButtonDown(int button) const {
    if (reset || button < 0 || button >= kMouseButtons) return false;
    const auto i = static_cast<std::size_t>(button);
    return (!swallowedButtons[i] && realButtons[i].down) ||
           (button == 0 && !swallowedPrimary && simulatedButton.down);
}

bool InputModule::GetMouseButtonUp(int button) const {
    if (reset || button < 0 || button >= kMouseButtons) return false;
    const auto i = static_cast<std::size_t>(button);
    return (!swallowedButtons[i] && realButtons[i].up) ||
           (button == 0 && !swallowedPrimary && simulatedButton.up);
}

// Neither a capture nor ResetInputAxes hides the position.
Vector3 InputModule::MousePosition() const {
    return Vector3(pointerPosition.x, pointerPosition.y, 0.0f);
}

}  // namespace engine
