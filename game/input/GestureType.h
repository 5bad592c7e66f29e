#pragma once

#include <cstdint>

namespace Molaris {

// A finished touch: a tap never reported a moved phase, a swipe did. There is no value 0.
enum class GestureType : std::int32_t { Tap = 1, Swipe = 2 };

}  // namespace Molaris
