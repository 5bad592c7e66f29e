/*
 * Evaluates Bézier points from their polynomial weights and builds polylines by passing those
 * point functions to Sample. The curve functions fall back to a simpler curve where their control
 * points give no distinct shape: cubic to quadratic for equal pivots, and curviness-based
 * quadratic to linear when there is no bend or no direction for it.
 */
#include "foundation/curves/Bezier.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Modules {

namespace {

// Samples `point(t)` at t = (1 / n) × i, i = 1 … n.
template <class PointAt>
std::vector<engine::Vector3> Sample(int count, PointAt point) {
    std::vector<engine::Vector3> curve;
    if (count <= 0) return curve;
    curve.reserve(static_cast<std::size_t>(count));
    // For a count of 4 the step is 0.25 and the samples fall at 0.25, 0.5, 0.75 and 1.
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 1; i <= count; ++i) curve.push_back(point(step * static_cast<float>(i)));
    return curve;
}

}  // namespace

Bezier::Vector3 Bezier::GetLinearPoint(Vector3 start, Vector3 end, float t) {
    return start + t * (end - start);
}

Bezier::Vector3 Bezier::GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * u * t * pivot + t * t * end;
}

Bezier::Vector3 Bezier::GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t) {
    const float u = 1.0f - t;
    return u * u * u * start + 3.0f * u * u * t * pivot1 + 3.0f * u * t * t * pivot2 + t * t * t * end;
}

std::vector<Bezier::Vector3> Bezier::GetLinearCurve(Vector3 start, Vector3 end, int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetLinearPoint(start, end, t); });
}

std::vector<Bezier::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot,
                                                       int pointsCount) {
    return Sample(pointsCount, [&](float t) { return GetQuadraticPoint(start, end, pivot, t); });
}

std::vector<Bezier::Vector3> Bezier::GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                       int pointsCount) {
    if (std::fabs(curviness) < engine::Mathf::Epsilon) return GetLinearCurve(start, end, pointsCount);
    const float half = Vector3::Distance(start, end) * 0.5f;
    const Vector3 mid = start + (end - start) / 2.0f;
    const float dx = mid.x - end.x;
    const float dy = mid.y - end.y;
    // This is half the x-y length, while `half` also includes z, so a difference in z pushes the
    // pivot further out.
    const float len = std::sqrt(dy * dy + dx * dx);
    // Start and end on one vertical line: there is no direction in the x-y plane to bend away from.
    if (!(len > 0.0f)) return GetLinearCurve(start, end, pointsCount);
    // From (0, 0, 0) to (4, 0, 0) with curviness 1, `half` is 2, `mid` is (2, 0, 0), dx is −2 and
    // dy is 0. The pivot is then (2, −2, 0), and the curve passes through (2, −1, 0) at t = 0.5.
    const Vector3 pivot(mid.x - half * curviness * dy / len, mid.y + half * curviness * dx / len, 0.0f);
    return GetQuadraticCurve(start, end, pivot, pointsCount);
}

std::vector<Bezier::Vector3> Bezier::GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                                   int points) {
    // The quadratic formula weighs the shared pivot by 0.5 at t = 0.5, where GetCubicPoint would
    // give the two pivots 0.75 together.
    if (pivot1 == pivot2) return GetQuadraticCurve(start, end, pivot1, points);
    return Sample(points, [&](float t) { return GetCubicPoint(start, end, pivot1, pivot2, t); });
}

}  // namespace Modules
