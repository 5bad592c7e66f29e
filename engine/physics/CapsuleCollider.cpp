/*
 * Turns a capsule's local settings and a world scale into world sizes, and answers bounds, nearest
 * points and Bullet shapes from those. WorldDimensions does the scaling for all three, so they
 * agree on the radius and on the half length of the inner segment. The setters store a value and
 * then call ShapeChanged, so that the physics world can rebuild its shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/Transform.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = std::fabs(value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // Checked before the store, because direction later indexes vector components.
    if (value < 0 || value > 2)
        throw ArgumentOutOfRangeException("value", "A capsule direction must be 0, 1 or 2");
    direction = value;
    ShapeChanged();
}

void CapsuleCollider::WorldDimensions(Vector3 scale, float& worldRadius, float& halfSegment) const {
    const Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const float along = s[direction];
    // The remainder picks the two other axes: direction 2 gives 0 and 1. With radius 0.5, height
    // 2, direction 1 and scale (1, 3, 2), across is 2, the world radius 1 and the half segment 3 -
    // 1 = 2.
    const float across = Mathf::Max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    worldRadius = radius * across;
    // A capsule shorter than its diameter is a sphere.
    halfSegment = Mathf::Max(0.0f, height * along * 0.5f - worldRadius);
}

engine::Bounds CapsuleCollider::Bounds() const {
    const Transform* transform = GetTransform();
    Vector3 axis;
    axis[direction] = 1;
    if (!transform) {
        float r, half;
        WorldDimensions(Vector3::One(), r, half);
        return engine::Bounds(center, Vector3::One() * (2 * r) + axis * (2 * half));
    }
    float r, half;
    WorldDimensions(transform->LossyScale(), r, half);
    const Vector3 c = transform->TransformPoint(center);
    const Vector3 offset = transform->TransformDirection(axis) * half;
    engine::Bounds box;
    // The offset can have negative components, so Min and Max sort the two segment ends first.
    box.SetMinMax(Vector3::Min(c - offset, c + offset), Vector3::Max(c - offset, c + offset));
    box.Expand(2 * r);
    return box;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
    const Transform* transform = GetTransform();
    Vector3 axis;
    axis[direction] = 1;
    float r, half;
    WorldDimensions(transform ? transform->LossyScale() : Vector3::One(), r, half);
    const Vector3 c = transform ? transform->TransformPoint(center) : center;
    const Vector3 along = transform ? transform->TransformDirection(axis) : axis;
    // The nearest point of the inner segment, then the sphere of radius r around it.
    const Vector3 onSegment = c + along * Mathf::Clamp(Vector3::Dot(position - c, along), -half, half);
    const Vector3 offset = position - onSegment;
    // A position on the segment itself also leaves here, so Normalized below does not get a zero
    // offset.
    if (offset.SqrMagnitude() <= r * r) return position;
    return onSegment + offset.Normalized() * r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale, ShapeUse use) const {
    (void)use;
    float r, half;
    WorldDimensions(scale, r, half);
    // Bullet's capsules take the length between the cap centres, not the total height, hence 2 *
    // half.
    switch (direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, 2 * half);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2 * half);
    }
}

}  // namespace engine
