/*
 * Fits the camera's vertical field of view to the screen's shape. Start and LateUpdate both call
 * Fit, which does nothing until the aspect differs from the one it last handled.
 */
#include "game/rig/CameraFit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/configuration/Config.h"

namespace Molaris {

float CameraFit::FieldOfViewFor(float referenceFieldOfView, float referenceAspect, float aspect) {
    // Written as negated comparisons so that a NaN aspect also ends here, before the division.
    if (!(referenceAspect > 0.0f) || !(aspect > 0.0f) || aspect >= referenceAspect)
        return referenceFieldOfView;
    // The tangent of the half angle, not the angle, grows with the visible height: 42 degrees at
    // half the reference aspect gives about 75, not 84.
    const float halfTan =
        std::tan(referenceFieldOfView * 0.5f * engine::Mathf::Deg2Rad) * referenceAspect / aspect;
    return 2.0f * std::atan(halfTan) * engine::Mathf::Rad2Deg;
}

void CameraFit::Start() {
    Fit();
}

void CameraFit::LateUpdate() {
    Fit();
}

void CameraFit::Fit() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    // Leaves before the aspect is recorded, so the next LateUpdate tries again.
    if (!camera || !Configuration::Config::HasInstance()) return;
    const float aspect = camera->Aspect();
    if (aspect == run->fittedAspect) return;
    run->fittedAspect = aspect;
    const engine::Vector2 reference = Configuration::Config::Instance().Input().ReferenceScreenSize();
    const float referenceAspect = reference.y > 0.0f ? reference.x / reference.y : 0.0f;
    camera->SetFieldOfView(FieldOfViewFor(referenceFieldOfView, referenceAspect, aspect));
}

}  // namespace Molaris
