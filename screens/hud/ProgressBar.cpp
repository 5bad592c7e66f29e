#include "screens/hud/ProgressBar.h"

#include <cstdint>

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "engine/math/Mathf.h"

namespace Molaris {

void ProgressBar::SetProgress(float value) {
    progress = engine::Mathf::Clamp01(value);
    Rebuild();
}

float ProgressBar::MinProgressValue() const {
    if (!progressValueLabel)
        throw engine::InvalidOperationException("Can't get min progress value without value label");
    return minProgressValue;
}

void ProgressBar::SetMinProgressValue(float value) {
    if (!progressValueLabel)
        throw engine::InvalidOperationException("Can't set min progress value without value label");
    minProgressValue = value;
    Rebuild();
}

float ProgressBar::MaxProgressValue() const {
    if (!progressValueLabel)
        throw engine::InvalidOperationException("Can't get max progress value without value label");
    return maxProgressValue;
}

void ProgressBar::SetMaxProgressValue(float value) {
    if (!progressValueLabel)
        throw engine::InvalidOperationException("Can't set max progress value without value label");
    maxProgressValue = value;
    Rebuild();
}

void ProgressBar::Rebuild() {
    if (fillTransform) {
        engine::Vector2 anchor = fillTransform->AnchorMax();
        anchor.x = minAnchor + (maxAnchor - minAnchor) * progress;
        fillTransform->SetAnchorMax(anchor);
    }
    if (progressValueLabel) {
        const float value = minProgressValue + (maxProgressValue - minProgressValue) * progress;
        std::string text;
        if (isWholeProgressValue) {
            text = std::to_string(static_cast<std::int32_t>(value));
        } else if (progressValueFloatFormat.empty()) {
            text = engine::ToStringGeneral7(value, engine::CultureInfo::Invariant());
        } else {
            text = engine::ToString(value, progressValueFloatFormat, engine::CultureInfo::Current());
        }
        progressValueLabel->SetText(std::move(text));
    }
    if (fillImage) fillImage->SetEnabled(!(shouldDisableFillOnZeroProgress && !(progress > 0.0f)));
}

}  // namespace Molaris
