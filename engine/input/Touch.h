#pragma once
// One finger on the screen as the frame sees it.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;        // pixels, origin bottom-left
    Vector2 deltaPosition;   // pixels moved since the previous frame
    float deltaTime = 0.0f;  // seconds since the previous frame
    int tapCount = 1;
};

}  // namespace engine
