#pragma once
// A saved camera pose: world position and Euler rotation (degrees), projection, and size (orthographic
// size, or vertical field of view in degrees). An empty alias is shown by the preset's number.

#include <string>

#include "engine/math/Vector3.h"

namespace DevMenu {

struct CameraPreset {
    engine::Vector3 position;
    engine::Vector3 rotation;
    bool isOrthographic = false;
    float cameraSize = 0.0f;
    std::string alias;

    template <class V>
    void VisitFields(V& v) {
        v("position", position);
        v("rotation", rotation);
        v("isOrthographic", isOrthographic);
        v("cameraSize", cameraSize);
        v("alias", alias);
    }
};

}  // namespace DevMenu
