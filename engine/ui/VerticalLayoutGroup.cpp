/*
 * Measures and places the children of a vertical group. The static preferred-size functions and
 * the group's own content size call each other, so nested groups are measured from the inside out.
 * Placement takes two passes over the same filtered children: the first records heights, the
 * second hands out cells from the top down and writes each child's edges. Both passes must visit
 * the same children in the same order, because a height is matched to its child by index alone.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

const LayoutElement* ActiveLayoutElement(const RectTransform& element) {
    const LayoutElement* e = element.GetComponent<LayoutElement>();
    return e && e->IsActiveAndEnabled() ? e : nullptr;
}

const VerticalLayoutGroup* ActiveGroup(const RectTransform& element) {
    const VerticalLayoutGroup* g = element.GetComponent<VerticalLayoutGroup>();
    return g && g->IsActiveAndEnabled() ? g : nullptr;
}

}  // namespace

// A negative preferred width on the LayoutElement means not set, so the search falls through to
// the child's own group; zero counts as set and ends it.
float VerticalLayoutGroup::PreferredWidthOf(const RectTransform& element) {
    if (const LayoutElement* e = ActiveLayoutElement(element); e && e->PreferredWidth() >= 0.0f) {
        return e->PreferredWidth();
    }
    if (const VerticalLayoutGroup* g = ActiveGroup(element)) return g->PreferredWidth();
    return 0.0f;
}

float VerticalLayoutGroup::PreferredHeightOf(const RectTransform& element) {
    if (const LayoutElement* e = ActiveLayoutElement(element); e && e->PreferredHeight() >= 0.0f) {
        return e->PreferredHeight();
    }
    if (const VerticalLayoutGroup* g = ActiveGroup(element)) return g->PreferredHeight();
    return 0.0f;
}

template <class Fn>
void VerticalLayoutGroup::ForEachLayoutChild(Fn&& fn) const {
    const GameObject* object = GetGameObject();
    if (!object) return;
    for (const auto& child : object->Children()) {
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // Only an enabled LayoutElement can take its child out of the layout; a disabled one is
        // treated as absent.
        if (const LayoutElement* e = ActiveLayoutElement(*rect); e && e->IgnoreLayout()) continue;
        fn(*rect);
    }
}

float VerticalLayoutGroup::ChildHeight(const RectTransform& child) const {
    return childControlHeight ? PreferredHeightOf(child) : child.GetRect().height;
}

float VerticalLayoutGroup::ChildWidth(const RectTransform& child) const {
    return childControlWidth ? PreferredWidthOf(child) : child.GetRect().width;
}

// Unlike ChildHeight, resolves the child against the rectangle passed in, so the result matches
// the area being laid out.
float VerticalLayoutGroup::ChildHeightIn(const RectTransform& child, const engine::Rect& area) const {
    return childControlHeight ? PreferredHeightOf(child) : child.RectIn(area).height;
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0.0f;
    ForEachLayoutChild([&](const RectTransform& child) { widest = std::max(widest, ChildWidth(child)); });
    return padding.Horizontal() + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
    float total = padding.Vertical();
    std::size_t count = 0;
    ForEachLayoutChild([&](const RectTransform& child) {
        total += ChildHeight(child);
        ++count;
    });
    // Spacing goes between children only, so three children add two gaps; the test also keeps the
    // unsigned count - 1 from wrapping at zero.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    return total;
}

void VerticalLayoutGroup::SetLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    SetLayoutIn(own->GetRect());
}

void VerticalLayoutGroup::SetLayoutIn(const engine::Rect& area) {
    // Heights first: every child's height is read before any child is placed.
    heights.clear();
    ForEachLayoutChild([&](const RectTransform& child) { heights.push_back(ChildHeightIn(child, area)); });
    // Past this point count is at least one, which the count - 1 and the division below depend on.
    if (heights.empty()) return;
    const std::size_t count = heights.size();

    const float innerWidth = area.width - padding.Horizontal();
    const float innerHeight = area.height - padding.Vertical();
    const float alignX = TextAnchorHorizontal(childAlignment);
    const float alignY = TextAnchorVertical(childAlignment);

    float total = spacing * static_cast<float>(count - 1);
    for (float h : heights) total += h;
    // Content taller than the group gives zero spare, so it starts at the top padding and runs
    // past the bottom instead of shrinking.
    const float spare = std::max(0.0f, innerHeight - total);
    const float cellExtra = childForceExpandHeight ? spare / static_cast<float>(count) : 0.0f;

    // Spare height is used once: either split between the cells or spent as an offset above the
    // first. With inner height 100, two children of 20 and spacing 10, total is 50 and spare 50:
    // expanding adds 25 to each cell, while otherwise an alignY of 0.5 moves the start down by 25.
    float y = padding.top + (childForceExpandHeight ? 0.0f : spare * alignY);
    std::size_t i = 0;
    ForEachLayoutChild([&](RectTransform& child) {
        // Keeps the index inside heights should this pass meet more children than the first did.
        if (i >= count) return;
        float width = child.RectIn(area).width;
        if (childControlWidth) {
            width = childForceExpandWidth ? innerWidth : std::min(PreferredWidthOf(child), innerWidth);
        }
        const float cell = heights[i] + cellExtra;
        // A controlled child fills its cell, leaving alignY nothing to shift; an uncontrolled one
        // of height 20 in a cell of 45 sits 12.5 down at alignY 0.5.
        const float height = childControlHeight ? cell : heights[i];
        child.PlaceFromParentEdge(RectTransform::Edge::Left, padding.left + (innerWidth - width) * alignX,
                                  width, area);
        child.PlaceFromParentEdge(RectTransform::Edge::Top, y + (cell - height) * alignY, height, area);
        y += cell + spacing;
        ++i;
    });
}

}  // namespace engine
