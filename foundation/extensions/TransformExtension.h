#pragma once
// One coordinate of a transform's local or world position, and the path of names from the root.

#include <string>

#include "engine/core/Transform.h"

class TransformExtension {
public:
    static void SetLocalPositionX(engine::Transform& t, float x);
    static void SetLocalPositionY(engine::Transform& t, float y);
    static void SetLocalPositionZ(engine::Transform& t, float z);
    static void SetGlobalPositionX(engine::Transform& t, float x);
    static void SetGlobalPositionY(engine::Transform& t, float y);
    static void SetGlobalPositionZ(engine::Transform& t, float z);

    /// "/Root/Child/Grandchild": every name from the root down to `t`, each after a "/".
    static std::string FullTransformName(const engine::Transform& t);
};
