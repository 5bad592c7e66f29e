/*
 * Shows a progress as the position of the fill's right anchor, a label text and the fill image's
 * enabled state. The setters store a value and call Rebuild, which derives all three from the
 * fields and skips any part whose reference is missing.
 */
#include "screens/hud/ProgressBar.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Culture.h"
#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "engine/math/Mathf.h"

namespace Molaris {

void ProgressBar::SetProgress(float value) {
    // Clamping keeps the anchor and the label value between their two ends: 1.2 is stored as 1.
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

namespace {
// The whole part of a value as a 32-bit number: truncated towards zero, saturated at the ends of the range
// and 0 for NaN, where a plain cast would be undefined.
std::int32_t WholeValue(float value) {
    if (std::isnan(value)) return 0;
    // A float cannot hold 2147483647, so the literal rounds up to 2147483648; the largest float
    // below that still fits the cast.
    if (value >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
}  // namespace

void ProgressBar::Rebuild() {
    if (fillTransform) {
        engine::Vector2 anchor = fillTransform->AnchorMax();
        // Anchors 0.2 and 1.0 at progress 0.5 give x = 0.6; y keeps its value.
        anchor.x = minAnchor + (maxAnchor - minAnchor) * progress;
        fillTransform->SetAnchorMax(anchor);
    }
    if (progressValueLabel) {
        // The range may also run downwards: from 10 to 0 at progress 0.25 the value is 7.5, which
        // is shown as 7 in whole mode.
        const float value = minProgressValue + (maxProgressValue - minProgressValue) * progress;
        std::string text;
        if (isWholeProgressValue) {
            text = std::to_string(WholeValue(value));
        } else if (progressValueFloatFormat.empty()) {
            text = engine::ToStringGeneral7(value, engine::CultureInfo::Invariant());
        } else {
            // A custom format follows the current culture, so its decimal separator can differ
            // from the invariant one used above.
            text = engine::ToString(value, progressValueFloatFormat, engine::CultureInfo::Current());
        }
        progressValueLabel->SetText(std::move(text));
    }
    // Written as "not above 0" so that a NaN progress hides the fill as well.
    if (fillImage) fillImage->SetEnabled(!(shouldDisableFillOnZeroProgress && !(progress > 0.0f)));
}

}  // namespace Molaris
