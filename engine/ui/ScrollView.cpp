/*
 * Scrolls content inside a viewport and works out which screen area nested scroll views leave
 * visible. A drag changes the offset through SetScrollOffset, and Refresh then clamps that offset
 * and rewrites the content's anchors, pivot, size and position from it. Content and offset changes
 * both end in Refresh, so the limits are applied in one place. UiClipRect stands apart: it walks
 * an object's ancestors and intersects the rectangles of the active views.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

float ContentHeight(const RectTransform& content) {
    if (auto* group = content.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled())
        return group->PreferredHeight();
    return content.GetRect().height;
}

// Whether the press began on a colour picker inside the view.
bool StartsOnPicker(const PointerEventData& data, const GameObject* view) {
    // The walk stops before the view itself, so only pickers below it count. With no pressed
    // object the loop never runs and the drag goes to the view.
    for (GameObject* o = data.rawPointerPress.Get(); o && o != view; o = o->ParentObject()) {
        if (o->GetComponent<ColorPicker>()) return true;
    }
    return false;
}

}  // namespace

void ScrollView::SetContent(RectTransform* value) {
    content = value;
    Refresh();
}

float ScrollView::MaxScrollOffset() const {
    const RectTransform* viewport = GetComponent<RectTransform>();
    const RectTransform* inner = content.Get();
    if (!viewport || !inner) return 0.0f;
    // Content 500 high in a 300 viewport gives 200; content 200 high would give -100 and is raised
    // to 0, which also keeps the clamp bounds in Refresh in order.
    return std::max(0.0f, ContentHeight(*inner) - viewport->GetRect().height);
}

void ScrollView::SetScrollOffset(float value) {
    offset = value;
    Refresh();
}

void ScrollView::Refresh() {
    RectTransform* inner = content.Get();
    if (!inner) return;
    offset = std::clamp(offset, 0.0f, MaxScrollOffset());
    inner->SetAnchorMin({0.0f, 1.0f});
    inner->SetAnchorMax({1.0f, 1.0f});
    inner->SetPivot({0.5f, 1.0f});
    inner->SetSizeDelta({0.0f, ContentHeight(*inner)});
    inner->SetAnchoredPosition({0.0f, offset});
}

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
    run->dragging = !StartsOnPicker(eventData, GetGameObject());
}

void ScrollView::OnDrag(PointerEventData& eventData) {
    if (!run->dragging) return;
    const RectTransform* viewport = GetComponent<RectTransform>();
    const Canvas* canvas = viewport ? viewport->GetCanvas() : nullptr;
    // Pointer movement is in screen pixels but the offset is in canvas units: 30 pixels at scale 2
    // scroll by 15.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The content follows the finger: moving up shows what lies further down.
    SetScrollOffset(offset + eventData.delta.y / scale);
}

void ScrollView::OnEndDrag(PointerEventData& eventData) {
    (void)eventData;
    run->dragging = false;
}

bool UiClipRect(const GameObject& object, Rect& clip) {
    bool clipped = false;
    // Starts at the parent, so a scroll view is not clipped by its own rectangle. When false is
    // returned, clip is left as the caller passed it.
    for (const GameObject* o = object.ParentObject(); o; o = o->ParentObject()) {
        const ScrollView* view = o->GetComponent<ScrollView>();
        if (!view || !view->IsActiveAndEnabled()) continue;
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect area = rect->GetWorldRect();
        if (!clipped) {
            clip = area;
            clipped = true;
        } else {
            clip = Rect::MinMaxRect(std::max(clip.XMin(), area.XMin()), std::max(clip.YMin(), area.YMin()),
                                    std::min(clip.XMax(), area.XMax()), std::min(clip.YMax(), area.YMax()));
            // Views that don't overlap give a negative extent: x ranges 0..100 and 150..250 yield
            // 100 - 150 = -50, stored as an empty width.
            if (clip.width < 0) clip.width = 0;
            if (clip.height < 0) clip.height = 0;
        }
    }
    return clipped;
}

}  // namespace engine
