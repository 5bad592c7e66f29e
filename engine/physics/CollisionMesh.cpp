/*
 * Takes over the vertex and index lists, refuses indices that do not form whole triangles within
 * the vertex list, and computes the vertices' box once.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/base/Exceptions.h"

namespace engine {

CollisionMesh::CollisionMesh(std::vector<Vector3> vertexList, std::vector<std::int32_t> triangleList)
    : vertices(std::move(vertexList)), triangles(std::move(triangleList)) {
    if (triangles.size() % 3 != 0) {
        throw ArgumentException("The triangle index count must be a multiple of 3", "triangles");
    }
    for (std::int32_t index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            throw ArgumentException("A triangle index is outside the vertex list", "triangles");
        }
    }
    // An empty list has no front() and keeps the default box. Starting from a real vertex keeps
    // the origin from stretching the box.
    if (!vertices.empty()) {
        Vector3 lo = vertices.front(), hi = vertices.front();
        for (Vector3 v : vertices) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        bounds.SetMinMax(lo, hi);
    }
}

}  // namespace engine
