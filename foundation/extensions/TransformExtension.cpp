/*
 * Changes one coordinate by reading the whole position, replacing one axis and writing the whole
 * back, in local or world space. It also builds a transform's path by climbing its parents.
 */
#include "foundation/extensions/TransformExtension.h"

using engine::Transform;
using engine::Vector3;

namespace {

// The vector is taken by value, so only the copy changes; axis 0, 1 or 2 means x, y or z.
Vector3 Replaced(Vector3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

}  // namespace

void TransformExtension::SetLocalPositionX(Transform& t, float x) {
    t.SetLocalPosition(Replaced(t.LocalPosition(), 0, x));
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
    t.SetLocalPosition(Replaced(t.LocalPosition(), 1, y));
}
void TransformExtension::SetLocalPositionZ(Transform& t, float z) {
    t.SetLocalPosition(Replaced(t.LocalPosition(), 2, z));
}
void TransformExtension::SetGlobalPositionX(Transform& t, float x) {
    t.SetPosition(Replaced(t.Position(), 0, x));
}
void TransformExtension::SetGlobalPositionY(Transform& t, float y) {
    t.SetPosition(Replaced(t.Position(), 1, y));
}
void TransformExtension::SetGlobalPositionZ(Transform& t, float z) {
    t.SetPosition(Replaced(t.Position(), 2, z));
}

std::string TransformExtension::FullTransformName(const Transform& t) {
    std::string name;
    // The climb starts at `t`, so each name goes in front: "/Child" first, then "/Root/Child".
    for (const Transform* at = &t; at; at = at->Parent()) name = "/" + at->Name() + name;
    return name;
}
