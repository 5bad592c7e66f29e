/*
 * Keeps a number within a range, reports its changes and mirrors it in the anchors of a fill and a
 * handle. Pointer positions become a fraction of the track, then a value through
 * SetNormalizedValue, and end in Set, where values are clamped, compared, stored, drawn and
 * announced in that order. Drawing runs the other way, from the stored value back to a fraction.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (v == minValue) return;
    minValue = v;
    Set(value, true);
    // Needed even when the value survives the new range, since Set then returns early while the
    // fraction has moved: value 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue) return;
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers) return;
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

float Slider::Value() const {
    return wholeNumbers ? Mathf::Round(value) : value;
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, so it is answered before the interpolation would
    // divide by its width.
    if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue, maxValue, v));
}

void Slider::SetDirection(Direction v) {
    direction = v;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* v) {
    fillRect = v;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* v) {
    handleRect = v;
    UpdateVisuals();
}

float Slider::ClampValue(float input) const {
    float clamped = Mathf::Clamp(input, minValue, maxValue);
    if (wholeNumbers) clamped = Mathf::Round(clamped);
    return clamped;
}

void Slider::Set(float input, bool notify) {
    const float next = ClampValue(input);
    // Comparing after clamping means that pushing further past an end raises nothing: at 10 in
    // 0..10, an input of 12 becomes 10 again.
    if (next == value) return;
    value = next;
    // Drawn before the event, so listeners find the fill and handle already in place.
    UpdateVisuals();
    if (notify) valueChanged.Raise(next);
}

int Slider::Axis() const {
    // Index into a Vector2: 0 is x, 1 is y.
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 low = fill->AnchorMin();
        Vector2 high = fill->AnchorMax();
        // Only the slider's own axis is written; the other keeps its anchors. At n = 0.25 a
        // reversed fill spans 0.75..1 and the handle sits at 0.75, while a forward fill spans
        // 0..0.25.
        if (Reversed()) {
            low[axis] = 1.0f - n;
            high[axis] = 1.0f;
        } else {
            low[axis] = 0.0f;
            high[axis] = n;
        }
        fill->SetAnchorMin(low);
        fill->SetAnchorMax(high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 low = handle->AnchorMin();
        Vector2 high = handle->AnchorMax();
        low[axis] = high[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchorMin(low);
        handle->SetAnchorMax(high);
    }
}

void Slider::UpdateFromPointer(Vector2 screenPosition) {
    // The track is the handle's (or the fill's) parent area when there is one, else the slider itself.
    const RectTransform* track = GetComponent<RectTransform>();
    if (const RectTransform* handle = handleRect.Get(); handle && handle->ParentRectTransform()) {
        track = handle->ParentRectTransform();
    } else if (const RectTransform* fill = fillRect.Get(); fill && fill->ParentRectTransform()) {
        track = fill->ParentRectTransform();
    }
    if (!track) return;
    const engine::Rect area = track->GetRect();
    const int axis = Axis();
    const float size = area.Size()[axis];
    // A track without extent can't give a fraction, so the value stays and the division below is
    // avoided.
    if (size <= 0.0f) return;
    const Vector2 local = track->ScreenToLocalPoint(screenPosition);
    // With a track from -100 to 100, a local position of 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed. Positions beyond the ends clamp to 0 or 1.
    float n = Mathf::Clamp01((local[axis] - area.Min()[axis]) / size);
    if (Reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!CanReact()) return;
    UpdateFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!CanReact()) return;
    UpdateFromPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Turns the threshold off for this press, so that small movements can already move the handle.
    eventData.useDragThreshold = false;
}

}  // namespace engine
