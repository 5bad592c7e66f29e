#pragma once
// The four roots of the monic quartic x⁴ + b·x³ + c·x² + d·x + e = 0 by Ferrari's method with the resolvent
// cubic, in single precision. A component in form only: everything goes through the static Solutions.
//
// The list always has four entries; a root that is not real comes out as not-a-number. When the depressed
// quartic has no linear term (q = 0) it is solved as a quadratic in u² and shifted back by −b/4, so the
// roots are right for any b.

#include <vector>

#include "engine/core/Behaviour.h"

class QuadraticFunction : public engine::Behaviour {
public:
    /// `a` is ignored: the leading coefficient is taken as 1.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};
