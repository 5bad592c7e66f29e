#pragma once
// One finished gesture as InputWrapper announces it.

#include "engine/base/TimeSpan.h"
#include "engine/math/Vector2.h"
#include "game/input/GestureType.h"

namespace Molaris {

class Gesture {
public:
    Gesture(GestureType type, engine::TimeSpan inputTime, engine::Vector2 delta)
        : type(type), inputTime(inputTime), delta(delta) {}

    GestureType Type() const { return type; }
    // From the beginning of the touch to its end, by the wall clock.
    engine::TimeSpan InputTime() const { return inputTime; }
    // End position minus start position, in pixels.
    engine::Vector2 Delta() const { return delta; }

private:
    GestureType type;
    engine::TimeSpan inputTime;
    engine::Vector2 delta;
};

}  // namespace Molaris
