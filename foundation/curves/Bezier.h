#pragma once
// Points and polylines on linear, quadratic and cubic Bézier curves in three dimensions. Stateless and pure.
//
// A curve of n points samples t = (1 / n) × i for i = 1 … n in single precision: the start point (t = 0) is
// not part of it and the end point (t = 1) is its last element. t is never clamped. Note that `end` comes
// before the control points in every signature.

#include <vector>

#include "engine/math/Vector3.h"

namespace Modules {

class Bezier {
public:
    using Vector3 = engine::Vector3;

    /// start + t × (end − start).
    static Vector3 GetLinearPoint(Vector3 start, Vector3 end, float t);
    /// (1 − t)² start + 2 (1 − t) t pivot + t² end.
    static Vector3 GetQuadraticPoint(Vector3 start, Vector3 end, Vector3 pivot, float t);
    /// (1 − t)³ start + 3 (1 − t)² t pivot1 + 3 (1 − t) t² pivot2 + t³ end.
    static Vector3 GetCubicPoint(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2, float t);

    /// `pointsCount` points of the segment; none for a count of 0 or less.
    static std::vector<Vector3> GetLinearCurve(Vector3 start, Vector3 end, int pointsCount);
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, Vector3 pivot, int pointsCount);
    /// A quadratic curve whose control point lies on the x-y perpendicular bisector of the segment,
    /// `curviness` × half its length from the middle (left of end → start for positive values; z = 0).
    /// Zero curviness, or a start and end that coincide in x-y (no bisector), give the linear curve.
    static std::vector<Vector3> GetQuadraticCurve(Vector3 start, Vector3 end, float curviness,
                                                  int pointsCount);
    /// Equal pivots (approximately) give the quadratic curve through that pivot.
    static std::vector<Vector3> GetCubicCurve(Vector3 start, Vector3 end, Vector3 pivot1, Vector3 pivot2,
                                              int points);
};

}  // namespace Modules
