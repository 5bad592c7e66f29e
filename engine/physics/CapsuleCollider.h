#pragma once
// A capsule collider: a segment with rounded ends along one local axis (0 = X, 1 = Y, 2 = Z), given by its
// total height (end to end, caps included) and radius. The height scales with the transform's scale along the
// axis, the radius with the larger of the other two.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    // Fails with ArgumentOutOfRangeException outside 0..2.
    void SetDirection(int value);

    engine::Bounds Bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale, ShapeUse use) const override;
    Vector3 LocalCenter() const override { return center; }

    // Radius and half the length of the inner segment in world units for the given (absolute) world scale.
    void WorldDimensions(Vector3 scale, float& worldRadius, float& halfSegment) const;

private:
    Vector3 center = Vector3::Zero();
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
