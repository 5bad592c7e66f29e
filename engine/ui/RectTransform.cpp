/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and reads moves made on the Transform back into the anchored position.
 * SyncTransformWith does both: it compares the Transform with the x and y last written, adopts a
 * difference, then writes the wanted place. Rectangles are computed on demand through the parents,
 * up to an element sized by its canvas. World-space queries first sync that chain from the top,
 * because an element's world matrix depends on its parents.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Each setter first adopts a pending Transform move, so that the move is read against the old layout.
namespace {
bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    SyncTransform();
    if (Same(anchorMin, value)) return;
    anchorMin = value;
    InputsChanged();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncTransform();
    if (Same(anchorMax, value)) return;
    anchorMax = value;
    InputsChanged();
}

void RectTransform::SetPivot(Vector2 value) {
    SyncTransform();
    if (Same(pivot, value)) return;
    pivot = value;
    InputsChanged();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncTransform();
    if (Same(sizeDelta, value)) return;
    sizeDelta = value;
    InputsChanged();
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncTransform();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SyncTransform();  // adopt an earlier Transform move first, so it is not mistaken for one later
    anchoredPosition = value;
    SyncTransform();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // OffsetMin syncs first, so `anchoredPosition` below is current. The upper-right corner stays
    // put: with size 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size
    // 80 and position 10, so the maximum is still 50.
    const Vector2 offset = value - OffsetMin();
    if (!Same(offset, Vector2::Zero())) InputsChanged();
    sizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition + Vector2::Scale(offset, Vector2::One() - pivot));
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    // Mirror of SetOffsetMin, with the lower-left corner fixed: raising the maximum from 50 to 70
    // gives size 120 and position 10, and the minimum stays at -50.
    const Vector2 offset = value - OffsetMax();
    if (!Same(offset, Vector2::Zero())) InputsChanged();
    sizeDelta += offset;
    SetAnchoredPosition(anchoredPosition + Vector2::Scale(offset, pivot));
}

// A nested or inactive canvas does not count, so its element is laid out from its parent like any
// other.
const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* transform = GetTransform();
    const Transform* parent = transform ? transform->Parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->RootCanvas() : nullptr;
}

engine::Rect RectTransform::ParentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : engine::Rect();
}

// In a parent spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50; pivot 0.5 puts the
// reference at 0, pivot 0 at -50.
Vector2 RectTransform::AnchorReference(const engine::Rect& parentRect) const {
    const Vector2 size = parentRect.Size();
    const Vector2 low = parentRect.Min() + Vector2::Scale(anchorMin, size);
    const Vector2 high = parentRect.Min() + Vector2::Scale(anchorMax, size);
    return low + Vector2::Scale(high - low, pivot);
}

engine::Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const Vector2 size = canvas->CanvasSize();
        // Centred on the origin whatever the stored pivot: an 800 by 600 canvas has its minimum at
        // (-400, -300).
        return {size * -0.5f, size};
    }
    return RectIn(ParentRect());
}

// The anchored position plays no part here. Anchors 0 and 1 in a parent 200 wide with a size delta
// of -20 give a width of 180, from -90 to 90 at pivot 0.5.
engine::Rect RectTransform::RectIn(const engine::Rect& parentRect) const {
    const Vector2 size = Vector2::Scale(anchorMax - anchorMin, parentRect.Size()) + sizeDelta;
    return {-Vector2::Scale(pivot, size), size};
}

void RectTransform::SyncTransform() const {
    if (!GetTransform()) return;
    if (const Canvas* canvas = DrivingCanvas()) {
        canvas->PlaceOnScreen();
        return;
    }
    SyncTransformWith(ParentRect());
}

// With reference 0 and 10 last written, a Transform found at 25 makes the anchored position 25. If
// the anchors later move the reference to 50, the next call writes 75. On the first call nothing
// has been written yet, so the Transform's x and y are replaced rather than adopted; z is kept
// throughout.
void RectTransform::SyncTransformWith(const engine::Rect& parentRect) const {
    Transform* transform = GetTransform();
    if (!transform) return;
    const Vector3 local = transform->LocalPosition();
    const Vector2 reference = AnchorReference(parentRect);
    // Exact comparison on purpose: any change made through the Transform counts as a move.
    if (written && (local.x != writtenLocal.x || local.y != writtenLocal.y)) {
        anchoredPosition = Vector2(local.x, local.y) - reference;
    }
    const Vector2 wanted = reference + anchoredPosition;
    if (!written || wanted.x != local.x || wanted.y != local.y) {
        transform->SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    // Read back from the Transform instead of copied from `wanted`, so the next comparison uses
    // what the Transform really reports.
    writtenLocal = {transform->LocalPosition().x, transform->LocalPosition().y};
    written = true;
}

void RectTransform::SyncChain() const {
    // Parents first, up to the element its canvas sizes; recursion keeps the walk free of allocation.
    if (!DrivingCanvas()) {
        if (const RectTransform* parent = ParentRectTransform()) parent->SyncChain();
    }
    SyncTransform();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // Must come before CornersOf, which uses the world matrix as it stands and would miss layout
    // changes not yet written to the Transforms.
    SyncChain();
    return CornersOf(GetRect());
}

std::array<Vector3, 4> RectTransform::CornersOf(const engine::Rect& r) const {
    std::array<Vector3, 4> corners{Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f),
                                   Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMin(), 0.0f)};
    if (const Transform* transform = GetTransform()) {
        const Matrix4x4& world = transform->LocalToWorldMatrix();
        for (Vector3& c : corners) c = world.MultiplyPoint3x4(c);
    }
    return corners;
}

engine::Rect RectTransform::GetWorldRect() const {
    return BoundsOf(GetWorldCorners());
}

engine::Rect RectTransform::BoundsOf(const std::array<Vector3, 4>& corners) {
    Vector2 low(corners[0].x, corners[0].y);
    Vector2 high = low;
    // Rotation or negative scale can make any corner the lowest or highest, so all four are
    // compared.
    for (const Vector3& c : corners) {
        low = Vector2::Min(low, Vector2(c.x, c.y));
        high = Vector2::Max(high, Vector2(c.x, c.y));
    }
    return engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

engine::Rect RectTransform::GetCanvasRect() const {
    const Canvas* canvas = GetCanvas();
    const Transform* canvasTransform = canvas ? canvas->GetTransform() : nullptr;
    if (!canvasTransform) return GetWorldRect();
    const auto corners = GetWorldCorners();
    // Inverse-transformed points are relative to the canvas's own origin; subtracting its minimum
    // moves zero to the lower-left corner. With a minimum of (-400, -300), a point at the canvas's
    // origin becomes (400, 300).
    const Vector2 origin = canvas->GetComponent<RectTransform>()
                               ? canvas->GetComponent<RectTransform>()->GetRect().Min()
                               : canvas->CanvasSize() * -0.5f;
    Vector2 low = Vector2::PositiveInfinity();
    Vector2 high = Vector2::NegativeInfinity();
    for (const Vector3& c : corners) {
        const Vector3 p = canvasTransform->InverseTransformPoint(c);
        low = Vector2::Min(low, Vector2(p.x, p.y));
        high = Vector2::Max(high, Vector2(p.x, p.y));
    }
    return engine::Rect::MinMaxRect(low.x - origin.x, low.y - origin.y, high.x - origin.x, high.y - origin.y);
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    SyncChain();
    const Transform* transform = GetTransform();
    if (!transform) return screenPoint;
    const Vector3 p = transform->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // The point is brought into the element's space because a rotated rectangle is axis-aligned
    // only there.
    return GetRect().Contains(ScreenToLocalPoint(screenPoint), true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = ParentRect().Size();
    // Removes the part of the size the anchors already span: for size 150 in a parent 200 wide
    // with anchors 0 and 1, the delta is -50. The pivot's place does not depend on the size delta,
    // so the Transform is not synced here.
    const float delta = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
    if (sizeDelta[i] == delta) return;
    sizeDelta[i] = delta;
    InputsChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    if (!GetTransform() || DrivingCanvas()) {
        // The canvas places its root itself: the values are stored, the canvas keeps the placement.
        SyncTransform();
        SetEdgeValues(edge, inset, size);
        SyncTransform();
        return;
    }
    PlaceFromParentEdge(edge, inset, size, ParentRect());
}

void RectTransform::PlaceFromParentEdge(Edge edge, float inset, float size, const engine::Rect& parentRect) {
    // Adopts a pending Transform move before the edge values are stored. Otherwise the second sync
    // would take that move for a newer one and overwrite the position just set; this way it
    // survives on the other axis.
    SyncTransformWith(parentRect);
    SetEdgeValues(edge, inset, size);
    SyncTransformWith(parentRect);
}

// Expects the caller to have synced, since the position on the other axis is carried over as it
// is.
void RectTransform::SetEdgeValues(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // A new inset alone is no layout input: it changes the position but leaves the stamp as it
    // was.
    if (anchorMin[i] != anchor || anchorMax[i] != anchor || sizeDelta[i] != size) InputsChanged();
    anchorMin[i] = anchor;
    anchorMax[i] = anchor;
    sizeDelta[i] = size;
    Vector2 position = anchoredPosition;
    // Places the pivot so that the near edge ends up at the inset. With inset 10, size 40 and
    // pivot 0.5, the position is 30 from the left edge, or -30 from the right.
    position[i] = fromEnd ? -inset - size * (1.0f - pivot[i]) : inset + size * pivot[i];
    anchoredPosition = position;
}

}  // namespace engine
