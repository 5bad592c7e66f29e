/*
 * Holds a box in local space and derives from it the world bounds, the closest point and the
 * Bullet shape. The setters report each change through ShapeChanged. The shape carries only scaled
 * half extents; the centre is not in it and is offered separately by LocalCenter.
 */
#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    size = Vector3(std::fabs(value.x), std::fabs(value.y), std::fabs(value.z));
    ShapeChanged();
}

engine::Bounds BoxCollider::Bounds() const {
    const engine::Bounds local(center, size);
    const Transform* transform = GetTransform();
    return transform ? engine::Bounds::Transformed(local, transform->LocalToWorldMatrix()) : local;
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    const Transform* transform = GetTransform();
    if (!transform) return Bounds().ClosestPoint(position);
    // In the box's own space the box is axis-aligned.
    const Vector3 half = size * 0.5f;
    // Taking the centre off makes the box symmetric about the origin. With size 2 and centre 1, a
    // local x of 5 becomes 4, is clamped to 1 and goes back as 2.
    const Vector3 local = transform->InverseTransformPoint(position) - center;
    const Vector3 clamped(Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                          Mathf::Clamp(local.z, -half.z, half.z));
    // A point inside is returned as given, free of rounding from the trip through local space.
    if (clamped == local) return position;
    return transform->TransformPoint(clamped + center);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale, ShapeUse use) const {
    (void)use;
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(Vector3::Scale(size, scale) * 0.5f));
    // No rounding margin: queries and bounds see the exact box.
    shape->setMargin(0);
    return shape;
}

bool BoxCollider::Reshape(btCollisionShape& shape, Vector3 scale, ShapeUse use) const {
    (void)use;
    // The cast below is valid only for a box; false tells the caller that this shape can't be
    // reused.
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& box = static_cast<btBoxShape&>(shape);
    // The scale goes into the half extents, so Bullet's own scaling returns to 1. Setting the
    // scaling or the margin adjusts the stored dimensions, which is why the new ones are written
    // last.
    box.setLocalScaling(btVector3(1, 1, 1));
    box.setMargin(0);
    // With no margin the box's inner dimensions are its half extents, as CreateShape leaves them.
    box.setImplicitShapeDimensions(bullet::ToBt(Vector3::Scale(size, scale) * 0.5f));
    return true;
}

}  // namespace engine
