/*
 * Builds a Bullet shape from a shared CollisionMesh: an empty shape when there is nothing to hit,
 * a hull for convex colliders and moving bodies, or the triangles themselves under a bounding
 * tree. The triangle shape reads the mesh's arrays in place, so it holds its own reference and
 * stays valid after SetSharedMesh swaps the collider's mesh. Both setters end in ShapeChanged, so
 * that the world can rebuild.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as packed floats");

// Keeps the triangle data alive for as long as the Bullet shape that reads it.
struct MeshData {
    std::shared_ptr<const CollisionMesh> mesh;
    btTriangleIndexVertexArray array;

    // The array keeps pointers into the mesh, not copies. The mesh member is declared first
    // because the array's initialiser already reads through it, and front() needs the vertex that
    // CreateShape checks for.
    explicit MeshData(std::shared_ptr<const CollisionMesh> source)
        : mesh(std::move(source)),
          array(mesh->TriangleCount(), const_cast<int*>(mesh->Triangles().data()), 3 * sizeof(int),
                static_cast<int>(mesh->Vertices().size()), const_cast<btScalar*>(&mesh->Vertices().front().x),
                sizeof(Vector3)) {}
};

// MeshData is the first base so that the array exists before the Bullet constructor reads it, and
// goes only after the Bullet shape is destroyed.
class TriangleMeshShape final : private MeshData, public btBvhTriangleMeshShape {
public:
    TriangleMeshShape(std::shared_ptr<const CollisionMesh> source, bool buildBvh)
        : MeshData(std::move(source)), btBvhTriangleMeshShape(&array, true, buildBvh) {}
};

}  // namespace

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> value) {
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex = value;
    ShapeChanged();
}

engine::Bounds MeshCollider::Bounds() const {
    const Transform* transform = GetTransform();
    if (!mesh || mesh->Vertices().empty()) {
        return engine::Bounds(transform ? transform->Position() : Vector3::Zero(), Vector3::Zero());
    }
    return transform ? engine::Bounds::Transformed(mesh->Bounds(), transform->LocalToWorldMatrix())
                     : mesh->Bounds();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vector3 scale, ShapeUse use) const {
    const btVector3 scaling = bullet::ToBt(scale);
    if (!mesh || mesh->Vertices().empty()) return std::make_unique<btEmptyShape>();
    if (convex || use == ShapeUse::Body) {
        auto hull = std::make_unique<btConvexHullShape>(
            &mesh->Vertices().front().x, static_cast<int>(mesh->Vertices().size()), sizeof(Vector3));
        // No margin: the hull is exactly the vertices' hull, as queries and bounds expect.
        hull->setMargin(0);
        hull->setLocalScaling(scaling);
        return hull;
    }
    if (mesh->TriangleCount() == 0) return std::make_unique<btEmptyShape>();
    // The tree is built once, for the final scale.
    const bool unitScale = (scaling - btVector3(1, 1, 1)).length2() <= SIMD_EPSILON;
    // setLocalScaling builds the tree itself when the scale changes by more than this same
    // epsilon, so just one of these two lines does the work.
    auto shape = std::make_unique<TriangleMeshShape>(mesh, unitScale);
    if (!unitScale) shape->setLocalScaling(scaling);
    return shape;
}

}  // namespace engine
