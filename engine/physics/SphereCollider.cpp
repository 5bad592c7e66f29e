/*
 * Bounds, closest point and Bullet shape all take their size from WorldRadius, so they agree under
 * uneven scale. Without a transform, the local centre and radius serve unchanged.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius = std::fabs(value);
    ShapeChanged();
}

// Absolute values keep mirrored scales positive: radius 0.5 at scale (1,-3,2) gives 1.5.
float SphereCollider::WorldRadius(Vector3 scale) const {
    return radius * Mathf::Max(std::fabs(scale.x), Mathf::Max(std::fabs(scale.y), std::fabs(scale.z)));
}

engine::Bounds SphereCollider::Bounds() const {
    const Transform* transform = GetTransform();
    if (!transform) return engine::Bounds(center, Vector3::One() * (2 * radius));
    const float r = WorldRadius(transform->LossyScale());
    return engine::Bounds(transform->TransformPoint(center), Vector3::One() * (2 * r));
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Transform* transform = GetTransform();
    const Vector3 c = transform ? transform->TransformPoint(center) : center;
    const float r = transform ? WorldRadius(transform->LossyScale()) : radius;
    const Vector3 offset = position - c;
    // Points inside come back unchanged, which also covers the centre itself, where there is no
    // direction to normalize.
    if (offset.SqrMagnitude() <= r * r) return position;
    return c + offset.Normalized() * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale, ShapeUse use) const {
    (void)use;
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

bool SphereCollider::Reshape(btCollisionShape& shape, Vector3 scale, ShapeUse use) const {
    (void)use;
    // The cast below is valid only for a sphere; false tells the caller the shape was not reused.
    if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    auto& sphere = static_cast<btSphereShape&>(shape);
    // Bullet multiplies the radius by the local scaling, and WorldRadius already includes the
    // scale.
    sphere.setLocalScaling(btVector3(1, 1, 1));
    sphere.setUnscaledRadius(WorldRadius(scale));
    return true;
}

}  // namespace engine
