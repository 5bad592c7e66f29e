/*
 * Solves a quartic along one of two paths, picked by the linear term q left once the cubic term is
 * shifted away.
 */
#include "foundation/curves/QuadraticFunction.h"

#include <cmath>

#include "foundation/curves/CubicFunction.h"

std::vector<float> QuadraticFunction::Solutions(float /*a*/, float b, float c, float d, float e) {
    const float q = b * b * b * 0.125f + b * c * -0.5f + d;
    // W is divided by below, so q = 0 needs its own path: for x⁴ − 5x² + 4 the resolvent's first
    // root is −5, which makes W² = 5 − 5 = 0.
    if (q != 0.0f) {
        const float y =
            CubicFunction::Solutions(1.0f, -c, b * d - 4.0f * e, -(d * d + (b * b - 4.0f * c) * e))[0];
        const float W = std::sqrt(b * b / 4.0f - c + y);
        const float P = b * b / 2.0f - c - y;
        const float h = -b / 2.0f;
        return {(h + W + std::sqrt(P - 2.0f * q / W)) / 2.0f, (h + W - std::sqrt(P - 2.0f * q / W)) / 2.0f,
                (h - W + std::sqrt(P + 2.0f * q / W)) / 2.0f, (h - W - std::sqrt(P + 2.0f * q / W)) / 2.0f};
    }
    // Biquadratic after x = u − b/4: u⁴ + p·u² + r = 0. With b = 0, p = c and r = e.
    const float b2 = b * b;
    const float p = c - 3.0f * b2 / 8.0f;
    const float r = e - b * d / 4.0f + b2 * c / 16.0f - 3.0f * b2 * b2 / 256.0f;
    // For x⁴ − 5x² + 4, p = −5 and r = 4 give s = 3, outer = 2 and inner = 1.
    const float s = std::sqrt(p * p - 4.0f * r);
    const float outer = std::sqrt((s - p) / 2.0f);
    const float inner = std::sqrt((-p - s) / 2.0f);
    const float shift = b / 4.0f;
    return {outer - shift, -outer - shift, inner - shift, -inner - shift};
}
