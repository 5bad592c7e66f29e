#pragma once
// A box collider: a box of the given size around a centre, in the local space of its transform.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    Vector3 Size() const { return size; }
    // Negative components count as their absolute value.
    void SetSize(Vector3 value);

    engine::Bounds Bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, ShapeUse use) const override;
    bool Reshape(btCollisionShape& shape, Vector3 scale, ShapeUse use) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();
};

}  // namespace engine
