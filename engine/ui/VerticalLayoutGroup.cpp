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

std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const GameObject* object = GetGameObject();
    if (!object) return out;
    for (const auto& child : object->Children()) {
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        if (const LayoutElement* e = ActiveLayoutElement(*rect); e && e->IgnoreLayout()) continue;
        out.push_back(rect);
    }
    return out;
}

float VerticalLayoutGroup::ChildHeight(const RectTransform& child) const {
    return childControlHeight ? PreferredHeightOf(child) : child.GetRect().height;
}

float VerticalLayoutGroup::ChildWidth(const RectTransform& child) const {
    return childControlWidth ? PreferredWidthOf(child) : child.GetRect().width;
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0.0f;
    for (const RectTransform* child : LayoutChildren()) widest = std::max(widest, ChildWidth(*child));
    return padding.Horizontal() + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    float total = padding.Vertical();
    for (const RectTransform* child : children) total += ChildHeight(*child);
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

void VerticalLayoutGroup::SetLayout() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;

    const engine::Rect area = own->GetRect();
    const float innerWidth = area.width - padding.Horizontal();
    const float innerHeight = area.height - padding.Vertical();
    const float alignX = TextAnchorHorizontal(childAlignment);
    const float alignY = TextAnchorVertical(childAlignment);

    std::vector<float> heights;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (const RectTransform* child : children) {
        heights.push_back(ChildHeight(*child));
        total += heights.back();
    }
    const float spare = std::max(0.0f, innerHeight - total);
    const float cellExtra = childForceExpandHeight ? spare / static_cast<float>(children.size()) : 0.0f;

    float y = padding.top + (childForceExpandHeight ? 0.0f : spare * alignY);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        float width = child.GetRect().width;
        if (childControlWidth) {
            width = childForceExpandWidth ? innerWidth : std::min(PreferredWidthOf(child), innerWidth);
        }
        const float cell = heights[i] + cellExtra;
        const float height = childControlHeight ? cell : heights[i];
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left,
                                            padding.left + (innerWidth - width) * alignX, width);
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y + (cell - height) * alignY, height);
        y += cell + spacing;
    }
}

}  // namespace engine
