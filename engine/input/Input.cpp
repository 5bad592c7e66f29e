/*
 * Answers input queries from the current runtime's InputModule. Reads take it from Find and use a
 * fallback when there is no runtime or the module is not found. Changes go through Module, which
 * works on the current runtime.
 */
#include "engine/input/Input.h"

#include "engine/base/Exceptions.h"

namespace engine {

const InputModule* Input::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<InputModule>() : nullptr;
}

InputModule& Input::Module() {
    return Runtime::Current().Module<InputModule>();
}

bool Input::TouchSupported() {
    const InputModule* m = Find();
    return m && m->TouchSupported();
}

bool Input::MousePresent() {
    const InputModule* m = Find();
    return m && m->MousePresent();
}

std::span<const Touch> Input::Touches() {
    const InputModule* m = Find();
    return m ? m->Touches() : std::span<const Touch>();
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto touches = Touches();
    // With two touches, 0 and 1 pass while -1 and 2 throw; without a module the span is empty, so
    // even 0 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw ArgumentOutOfRangeException("index", "Index out of bounds.");
    }
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) {
    const InputModule* m = Find();
    return m && m->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputModule* m = Find();
    return m && m->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputModule* m = Find();
    return m && m->GetMouseButtonUp(button);
}

Vector3 Input::MousePosition() {
    const InputModule* m = Find();
    return m ? m->MousePosition() : Vector3();
}

bool Input::SimulateMouseWithTouches() {
    const InputModule* m = Find();
    // Reads true without a module, unlike the button and presence queries, which fall back to
    // false.
    return !m || m->SimulateMouseWithTouches();
}

void Input::SetSimulateMouseWithTouches(bool value) {
    Module().SetSimulateMouseWithTouches(value);
}

void Input::ResetInputAxes() {
    // Module is reached only when a runtime exists, so a call without one does nothing.
    if (Runtime::CurrentOrNull()) Module().ResetInputAxes();
}

}  // namespace engine
