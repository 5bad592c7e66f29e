#pragma once
// Keeps the level camera's view the same picture on every screen shape: the reference screen of the input
// configuration (InputConfig::ReferenceScreenSize) sees the scene with `referenceFieldOfView`; a screen
// narrower than the reference widens the vertical field of view until the reference's width fits, and a
// wider one keeps it and shows more at the sides. Together with the rig's DragScale, a finger's drag then
// moves the tool as far across the picture on a phone held upright as on a desktop window.
//
// The field of view is written only when the screen's shape changes, so a camera tool that sets it meanwhile
// keeps its value until the next resize.

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/render/Camera.h"

namespace Molaris {

class CameraFit : public engine::Behaviour {
public:
    CameraFit() = default;
    CameraFit(const CameraFit& other) = default;

    float referenceFieldOfView = 42.0f;  // degrees, vertical, on the reference screen

    // The vertical field of view for a screen of this aspect (width / height), given the reference screen's
    // aspect; `referenceFieldOfView` when either is not above 0.
    static float FieldOfViewFor(float referenceFieldOfView, float referenceAspect, float aspect);

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();

    struct RunState {
        float fittedAspect = -1.0f;
    };
    engine::ResetOnCopy<RunState> run;
};

}  // namespace Molaris
