#pragma once
// A vertical scroll view: the element it sits on is the viewport, and its content (a child, usually stacked
// by a vertical layout group) is moved up and down inside it by dragging. Everything under the viewport is
// clipped to the viewport's rectangle, in drawing and in hit tests alike, so a control scrolled out of view
// can neither be seen nor pressed.
//
// The content is pinned to the viewport's top edge at the scroll offset (canvas units, 0 = top), as wide as
// the viewport; its height is
// its layout group's preferred height when it has one. The offset stays within [0, content - viewport].
// A drag that begins on a colour picker belongs to the picker, not to the view.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;

class ScrollView final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    ScrollView() = default;
    // A copy keeps the content and offset, not a drag under way.
    ScrollView(const ScrollView& other) = default;

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value);

    float ScrollOffset() const { return offset; }
    // Clamped to the scrollable range.
    void SetScrollOffset(float value);
    // How far the content can scroll (0 when it fits).
    float MaxScrollOffset() const;

    // Sizes and places the content for the current offset; run each late update and on every change.
    void Refresh();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override { Refresh(); }

private:
    Ref<RectTransform> content;
    float offset = 0.0f;
    // A drag under way; a copy starts without one.
    struct RunState {
        bool dragging = false;
    };
    ResetOnCopy<RunState> run;
};

// The screen rectangle that clips `object` (the overlap of every switched-on scroll view above it); false
// when nothing clips it.
bool UiClipRect(const GameObject& object, Rect& clip);

}  // namespace engine
