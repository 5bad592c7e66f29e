/*
 * Places transforms by writing their position, rotation and scale through the setters. A world
 * scale has no setter used here, so SetGlobalScale measures what the parents contribute and
 * divides it out; GlobalReset ends with that step.
 */
#include "foundation/extensions/EngineClassesExtension.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void EngineClassesExtension::FillParent(Transform& transform) {
    auto* rect = transform.GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    transform.SetLocalScale(Vector3::One());
}

void EngineClassesExtension::LocalReset(Transform& transform, float z) {
    transform.SetLocalPosition({0, 0, z});
    transform.SetLocalRotation(Quaternion::Identity());
    transform.SetLocalScale(Vector3::One());
}

void EngineClassesExtension::GlobalReset(Transform& transform, float z) {
    transform.SetPosition({0, 0, z});
    transform.SetRotation(Quaternion::Identity());
    SetGlobalScale(transform, Vector3::One());
}

void EngineClassesExtension::SetGlobalScale(Transform& transform, Vector3 scale) {
    transform.SetLocalScale(Vector3::One());
    // With the local scale at one, this reads the parents' share alone. If they contribute 2 on x
    // and 3 is wanted, the local x becomes 3 / 2 = 1.5.
    Vector3 world = transform.LossyScale();
    for (float* axis : {&world.x, &world.y, &world.z}) {
        if (engine::Mathf::Approximately(*axis, 0.0f)) *axis = engine::Mathf::Epsilon;
    }
    transform.SetLocalScale({scale.x / world.x, scale.y / world.y, scale.z / world.z});
}
