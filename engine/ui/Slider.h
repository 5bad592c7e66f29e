#pragma once
// A slider over a range. The value is always clamped to [min, max] (and rounded with whole numbers);
// onValueChanged is raised only when the stored value actually changes. Changing the range re-clamps the
// value (and reports the change). Pressing or dragging on the slider sets the value from the pointer's
// position along its direction. When fill and handle rectangles are given, their anchors follow the value so
// that the drawn slider matches it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) = default;

    EventSource<float> onValueChanged() { return valueChanged; }

    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    Direction GetDirection() const { return direction; }
    void SetDirection(Direction value);
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    Event<float> valueChanged;
    void Set(float input, bool notify);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screenPosition);
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};

}  // namespace engine
