// Half-line from an origin along a unit direction.
#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length (zero only for a default ray)

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}

    void SetDirection(Vector3 d) { direction = d.Normalized(); }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    // "Origin: (x, y, z), Dir: (x, y, z)".
    std::string ToString() const { return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString(); }
};

}  // namespace engine
