#include "foundation/curves/CubicFunction.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

std::vector<float> CubicFunction::Solutions(float a, float b, float c, float d) {
    constexpr float kThirdTurn = 2.0943952f;  // 2π/3
    const float B = b / a;
    const float C = c / a;
    const float D = d / a;
    const float Q = (B * B - 3.0f * C) / 9.0f;
    const float R = (2.0f * B * B * B - 9.0f * B * C + 27.0f * D) / 54.0f;
    const float shift = B / 3.0f;
    const float R2 = R * R;
    const float Q3 = Q * Q * Q;

    std::vector<float> roots;
    if (R2 < Q3) {
        // Rounding may push the ratio a hair outside the arc-cosine's domain.
        const float theta = std::acos(std::clamp(R / std::sqrt(Q3), -1.0f, 1.0f));
        const float m = -2.0f * std::sqrt(Q);
        roots.push_back(m * std::cos(theta / 3.0f) - shift);
        roots.push_back(m * std::cos(theta / 3.0f + kThirdTurn) - shift);
        roots.push_back(m * std::cos(theta / 3.0f - kThirdTurn) - shift);
        return roots;
    }
    const float sign = R >= 0.0f ? 1.0f : -1.0f;
    const float S = sign * std::pow(std::fabs(R) + std::sqrt(R2 - Q3), 0.33333334f);
    const float A = -S;
    const float Bp = S == 0.0f ? 0.0f : Q / A;
    roots.push_back(A + Bp - shift);
    // Equal cube-root terms mean the other two roots coincide, whatever the sign of A (x³ − 3x + 2 has A =
    // −1 and the double root 1). Both terms zero is a triple root, already listed.
    if (A != 0.0f && engine::Mathf::Approximately(A, Bp)) roots.push_back(-A - shift);
    return roots;
}
