#include "foundation/extensions/TransformExtension.h"

using engine::Transform;
using engine::Vector3;

void TransformExtension::SetLocalPositionX(Transform& t, float x) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({x, p.y, p.z});
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
void TransformExtension::SetLocalPositionZ(Transform& t, float z) {
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, p.y, z});
}
void TransformExtension::SetGlobalPositionX(Transform& t, float x) {
    const Vector3 p = t.Position();
    t.SetPosition({x, p.y, p.z});
}
void TransformExtension::SetGlobalPositionY(Transform& t, float y) {
    const Vector3 p = t.Position();
    t.SetPosition({p.x, y, p.z});
}
void TransformExtension::SetGlobalPositionZ(Transform& t, float z) {
    const Vector3 p = t.Position();
    t.SetPosition({p.x, p.y, z});
}

std::string TransformExtension::FullTransformName(const Transform& t) {
    std::string name;
    for (const Transform* at = &t; at; at = at->Parent()) name = "/" + at->Name() + name;
    return name;
}
