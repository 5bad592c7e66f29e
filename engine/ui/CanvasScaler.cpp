/*
 * Validates the scaler's settings as they are set and turns a screen size into one scale factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasScaler::SetScaleFactor(float value) {
    // The negated comparison also rejects NaN, which fails every ordering test.
    if (!(value > 0.0f)) throw ArgumentOutOfRangeException("value", "The scale factor must be above zero.");
    scaleFactor = value;
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    if (!(value.x > 0.0f) || !(value.y > 0.0f)) {
        throw ArgumentOutOfRangeException("value",
                                          "The reference resolution must be above zero on both sides.");
    }
    referenceResolution = value;
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = Mathf::Clamp01(value);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // With an 800x600 reference, a 1600x600 screen and a match of 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the factor is about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, matchWidthOrHeight));
}

}  // namespace engine
