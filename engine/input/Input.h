#pragma once
// The engine's input as game code reads it: this frame's touches and mouse state, filled at the frame's input
// stage (see InputModule). Without a running engine, or before any back end is attached, there is no input.
//
//   if (Input::TouchSupported() && Input::TouchCount() > 0) { const Touch t = Input::GetTouch(0); ... }
//   if (Input::GetMouseButtonDown(0)) { Vector3 p = Input::MousePosition(); ... }

#include <memory>
#include <span>
#include <utility>

#include "engine/input/InputModule.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    static bool TouchSupported();
    static bool MousePresent();
    static int TouchCount();
    // Throws ArgumentOutOfRangeException when `index` is not below TouchCount().
    static Touch GetTouch(int index);
    static std::span<const Touch> Touches();

    // Buttons: 0 left (or the first finger, see InputModule), 1 right, 2 middle. Other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels, origin bottom-left, z 0.
    static Vector3 MousePosition();

    static bool SimulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    // Nothing is pressed, held or touching for the rest of this frame.
    static void ResetInputAxes();

    // The module of the running engine (created on first use).
    static InputModule& Module();
    // Attaches a back end, e.g. `auto& script = Input::UseBackend<ScriptedInput>();`.
    template <class B, class... Args>
    static B& UseBackend(Args&&... args) {
        return static_cast<B&>(Module().SetBackend(std::make_unique<B>(std::forward<Args>(args)...)));
    }

private:
    static const InputModule* Find();
};

}  // namespace engine
