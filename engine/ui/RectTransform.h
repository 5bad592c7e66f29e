#pragma once
// The rectangle of a user-interface element, kept beside the element's Transform.
//
// The rectangle is given relative to the parent's rectangle: two anchors (fractions of the parent's size), a
// pivot (fraction of the element's own size), a size delta (the size beyond the anchors' span) and an
// anchored position (from the anchors' reference point to the pivot). The element's Transform carries the
// resulting placement: its local x and y are the pivot's position relative to the parent's pivot. Under a
// screen-space canvas, world space is therefore screen pixels (origin at the bottom left, y up), so code may
// also move an element through its Transform; the rectangle adopts such a move the next time it is read.
//
// The root of a canvas is sized and placed by its Canvas (the whole screen, in canvas units).

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/LayoutVersion.h"

namespace engine {

class Canvas;

// What the layout pass last did with an element: run state, which a copy starts without, so the copy is laid
// out and its size reported afresh.
struct RectTransformLayoutRun {
    // The size last reported to the element's dimension listeners (UiModule's layout pass).
    Vector2 reportedSize{0.0f, 0.0f};
    bool reported = false;
    // Layout inputs changed (anchors, pivot, size): grows with each change, so the layout pass lays the
    // element out again. Setters that store an equal value leave it alone.
    std::uint32_t inputStamp = 0;
    // What the last layout pass laid the element out for, and the rectangle it computed.
    std::uint32_t laidStamp = 0;
    engine::Rect laidParentRect;
    engine::Rect laidRect;
    bool laidOut = false;
};

class RectTransform final : public Component, private ResetOnCopy<RectTransformLayoutRun> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    // A copy keeps the layout; its size counts as not yet reported, so its listeners hear of it once.
    RectTransform(const RectTransform& other) = default;

    // Changing anchors, pivot or size keeps the anchored position (the element moves with its anchors).
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value);
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in the element's own space: relative to its pivot, before its Transform's scale.
    engine::Rect GetRect() const;
    // The rectangle in its root canvas's space (canvas units, origin at the canvas's lower-left corner); the
    // world rectangle when there is no canvas.
    engine::Rect GetCanvasRect() const;
    // The bounding rectangle in world space, which is screen pixels under a screen-space canvas.
    engine::Rect GetWorldRect() const;
    // The four corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The corners of a rectangle in the element's own space, in world space as the Transform is now.
    std::array<Vector3, 4> CornersOf(const engine::Rect& r) const;
    // The bounding rectangle (x and y) of world corners.
    static engine::Rect BoundsOf(const std::array<Vector3, 4>& corners);
    // Whether a screen (world) point lies inside the rectangle, rotation and scale included.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen (world) point in the element's own space, as GetRect is.
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, at `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent element's rectangle transform, nullptr when the parent is no UI element.
    RectTransform* ParentRectTransform() const;
    // The root canvas the element belongs to, nullptr when none.
    Canvas* GetCanvas() const;

    // Brings the Transform's local x and y in line with the rectangle, first adopting a move made through the
    // Transform since the last call. Reads call this themselves; layout code calls it for the whole chain.
    void SyncTransform() const;
    // SyncTransform for every element from the root canvas down to this one.
    void SyncChain() const;

private:
    friend class UiModule;
    friend class VerticalLayoutGroup;

    // The root canvas that sizes this element itself, nullptr for an ordinary element.
    const Canvas* DrivingCanvas() const;
    engine::Rect ParentRect() const;
    // Where the pivot sits, in the parent's space, when the anchored position is zero.
    Vector2 AnchorReference(const engine::Rect& parentRect) const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Vector2 anchoredPosition{0.0f, 0.0f};
    // The local x and y last written to the Transform; a difference means someone moved the Transform.
    mutable Vector2 writtenLocal{0.0f, 0.0f};
    mutable bool written = false;

    // Layout inputs changed (anchors, pivot, size): the layout pass lays the element out again.
    void InputsChanged() {
        ++inputStamp;
        LayoutVersion::Bump();
    }
    // Places the Transform against a parent rectangle the caller already knows (the layout pass).
    void SyncTransformWith(const engine::Rect& parentRect) const;
    engine::Rect RectIn(const engine::Rect& parentRect) const;
    // SetInsetAndSizeFromParentEdge against a parent rectangle the caller already knows (a layout group).
    void PlaceFromParentEdge(Edge edge, float inset, float size, const engine::Rect& parentRect);
    // Stores the anchors, size and position SetInsetAndSizeFromParentEdge asks for, without placing.
    void SetEdgeValues(Edge edge, float inset, float size);
};

// Told (on components of the element's own object) when the layout pass finds the element's size changed.
class IRectTransformDimensionsHandler {
public:
    virtual ~IRectTransformDimensionsHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

}  // namespace engine
