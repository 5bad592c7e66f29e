#pragma once
// Triangle data for mesh colliders: vertex positions and three vertex indices per triangle. Immutable once
// made, so colliders (and their copies) can share one.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class CollisionMesh {
public:
    // Fails with ArgumentException when the index count is not a multiple of three or an index is outside the
    // vertex list.
    CollisionMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles);

    static std::shared_ptr<const CollisionMesh> Create(std::vector<Vector3> vertices,
                                                       std::vector<std::int32_t> triangles) {
        return std::make_shared<const CollisionMesh>(std::move(vertices), std::move(triangles));
    }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<std::int32_t>& Triangles() const { return triangles; }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The box around every vertex, in the mesh's own space.
    const engine::Bounds& Bounds() const { return bounds; }

private:
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    engine::Bounds bounds;
};

}  // namespace engine
