/*
 * Intersects a ray with the box axis by axis, and fits a new box around a transformed one.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

// Slab test: the ray's entry and exit parameters against each pair of faces.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vector3 lo = Min(), hi = Max();
    float tEnter = Mathf::NegativeInfinity, tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        // A ray treated as parallel to these faces never crosses them, so it misses unless its
        // origin lies between them; this also avoids dividing by zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tEnter = Mathf::Max(tEnter, t1);
        tExit = Mathf::Min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // The whole box lies behind the origin.
    if (tExit < 0.0f) return false;
    distance = Mathf::Max(tEnter, 0.0f);
    return true;
}

Bounds Bounds::Transformed(const Bounds& local, const Matrix4x4& m) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row) {
        // Absolute values give the furthest reach of any corner: a row of 0, -1, 0 with extents 1,
        // 2, 3 gives 2.
        out.extents[row] = std::fabs(m.Get(row, 0)) * local.extents.x +
                           std::fabs(m.Get(row, 1)) * local.extents.y +
                           std::fabs(m.Get(row, 2)) * local.extents.z;
    }
    return out;
}

}  // namespace engine
