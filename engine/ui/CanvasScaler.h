#pragma once
// Chooses its canvas's scale factor: a constant factor, or one that scales a reference resolution to the
// screen, matching the width, the height or a blend of the two (in log space, so that halving one side and
// doubling the other averages out).

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode UiScaleMode() const { return uiScaleMode; }
    void SetUiScaleMode(ScaleMode value) { uiScaleMode = value; }
    // The factor of ConstantPixelSize; must be above zero.
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    // The design resolution of ScaleWithScreenSize; both sides must be above zero.
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    // 0 matches the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);

    // The scale factor for a screen of the given size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    float matchWidthOrHeight = 0.0f;
};

}  // namespace engine
