#pragma once
// Stacks the active child elements of its object from top to bottom in sibling order, inside a padding and
// with a spacing between them. Children are anchored to the group's top left. Along the width a child either
// keeps its own width or, with childControlWidth, takes its preferred width (the full inner width with
// childForceExpandWidth). Along the height a child keeps its own height or, with childControlHeight, takes
// its preferred height; with childForceExpandHeight the spare height is shared out between the children's
// cells. Where the content is smaller than the group, childAlignment places it.
//
// A child's preferred size is its LayoutElement's when set, else its own vertical group's content size, else
// zero (never its current size, which the group itself sets: the layout stays the same from frame to frame).
// The UI module lays groups out once a frame, parents before children; SetLayout does it now.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class VerticalLayoutGroup final : public Behaviour {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;

    RectOffset Padding() const { return padding; }
    void SetPadding(RectOffset value) { Store(padding, value); }
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Store(spacing, value); }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value) { Store(childAlignment, value); }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value) { Store(childControlWidth, value); }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value) { Store(childControlHeight, value); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { Store(childForceExpandWidth, value); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { Store(childForceExpandHeight, value); }

    // The size the content needs: padding plus the children's preferred sizes (and spacing).
    float PreferredWidth() const;
    float PreferredHeight() const;

    // Positions and sizes the children now.
    void SetLayout();
    // The same inside the group's own rectangle as the caller already knows it (the layout pass, which has
    // just computed it), so that no rectangle is worked out again up the chain to the canvas.
    void SetLayoutIn(const engine::Rect& area);

    // What a layout group reads as an element's preferred size.
    static float PreferredWidthOf(const RectTransform& element);
    static float PreferredHeightOf(const RectTransform& element);

private:
    template <class T>
    static void Store(T& field, T value) {
        field = value;
        LayoutVersion::Bump();
    }
    // Calls fn(RectTransform&) for each child the layout places, in sibling order.
    template <class Fn>
    void ForEachLayoutChild(Fn&& fn) const;
    float ChildHeight(const RectTransform& child) const;
    float ChildWidth(const RectTransform& child) const;
    // The same for a child of a group whose rectangle is `area`.
    float ChildHeightIn(const RectTransform& child, const engine::Rect& area) const;

    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;
    // SetLayout's per-child heights, kept so that a layout pass does not allocate.
    std::vector<float> heights;
};

}  // namespace engine
