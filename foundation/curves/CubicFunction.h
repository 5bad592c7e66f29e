#pragma once
// The real roots of a·x³ + b·x² + c·x + d = 0 in closed form (trigonometric form for three real roots,
// Cardano's otherwise), in single precision. A component in form only: everything goes through the static
// Solutions.
//
// Root order: three real roots come as −2√Q cos(θ/3), then with θ/3 + 2π/3, then with θ/3 − 2π/3 (each
// shifted by −b/3a); otherwise the simple root first and, when the cube-root terms agree (a double root),
// the double root second.

#include <vector>

#include "engine/core/Behaviour.h"

class CubicFunction : public engine::Behaviour {
public:
    /// The real roots; `a` must not be 0.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};
