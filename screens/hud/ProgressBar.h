#pragma once
// A progress bar: moves the right edge of its fill between two anchor positions, optionally shows the value
// between two numbers in a label, and can hide the fill picture while the progress is 0.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Molaris {

class ProgressBar : public engine::Behaviour {
public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar&) = default;

    // Set in the scene (at run time go through the properties, which rebuild).
    engine::Ref<engine::RectTransform> fillTransform;     // its right anchor is moved
    float minAnchor = 0.0f;                               // anchor x of the fill's right edge at progress 0
    float maxAnchor = 1.0f;                               // ... and at progress 1
    engine::Ref<engine::TextGraphic> progressValueLabel;  // optional
    float minProgressValue = 0.0f;
    float maxProgressValue = 1.0f;
    bool isWholeProgressValue = false;
    std::string progressValueFloatFormat;  // empty: general format, point separator
    bool shouldDisableFillOnZeroProgress = false;
    engine::Ref<engine::Image> fillImage;  // optional
    float progress = 0.0f;                 // 0..1

    float Progress() const { return progress; }
    // Clamps to 0..1 and rebuilds.
    void SetProgress(float value);

    // Need a value label: without one they throw InvalidOperationException.
    float MinProgressValue() const;
    void SetMinProgressValue(float value);
    float MaxProgressValue() const;
    void SetMaxProgressValue(float value);

    void Rebuild();
};

}  // namespace Molaris
