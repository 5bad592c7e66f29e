#pragma once
// A sphere collider: a radius around a centre in the local space of its transform. The radius scales with the
// largest component of the transform's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    float Radius() const { return radius; }
    // Negative values count as their absolute value.
    void SetRadius(float value);

    engine::Bounds Bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, ShapeUse use) const override;
    bool Reshape(btCollisionShape& shape, Vector3 scale, ShapeUse use) const override;
    Vector3 LocalCenter() const override { return center; }

    // The radius in world units for the given (absolute) world scale.
    float WorldRadius(Vector3 scale) const;

private:
    Vector3 center = Vector3::Zero();
    float radius = 0.5f;
};

}  // namespace engine
