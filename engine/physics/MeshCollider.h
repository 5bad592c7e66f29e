#pragma once
// A mesh collider. Convex: the convex hull of the mesh's vertices (what moving pieces use). Not convex: the
// triangles themselves, for static surfaces; a rigid body on the object still moves with the hull.

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;

    const std::shared_ptr<const CollisionMesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> value);
    bool Convex() const { return convex; }
    void SetConvex(bool value);

    // The mesh's box in world space (empty at the transform's position without a mesh).
    engine::Bounds Bounds() const override;
    // An empty shape without a mesh (or with no triangles): nothing hits it.
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, ShapeUse use) const override;

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false;
};

}  // namespace engine
