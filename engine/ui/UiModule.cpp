#include "engine/ui/UiModule.h"

#include <algorithm>
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Depth-first over the active objects of a tree, a parent before its children.
void Walk(GameObject& object, const std::function<void(GameObject&)>& visit) {
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Walk(*child, visit);
    }
}

}  // namespace

UiModule& UiModule::Get() {
    return Runtime::Current().Module<UiModule>();
}

UiModule* UiModule::Find() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<UiModule>() : nullptr;
}

void UiModule::OnStage(FrameStage stage) {
    // After late update and tweens, so the frame's changes are in before anything is drawn.
    if (stage == FrameStage::Render) UpdateLayout();
}

void UiModule::Shutdown() {
    canvases.clear();
    eventSystems.clear();
}

void UiModule::AddCanvas(Canvas& canvas) {
    RemoveCanvas(canvas);
    canvases.emplace_back(&canvas);
}

void UiModule::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiModule::AddEventSystem(EventSystem& eventSystem) {
    RemoveEventSystem(eventSystem);
    eventSystems.emplace_back(&eventSystem);
}

void UiModule::RemoveEventSystem(EventSystem& eventSystem) {
    std::erase_if(eventSystems,
                  [&eventSystem](const Ref<EventSystem>& e) { return !e || e.Get() == &eventSystem; });
}

EventSystem* UiModule::CurrentEventSystem() const {
    for (const Ref<EventSystem>& e : eventSystems) {
        if (e && e->IsActiveAndEnabled()) return e.Get();
    }
    return nullptr;
}

std::vector<Canvas*> UiModule::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c.Get());
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

void UiModule::UpdateLayout() {
    std::vector<Ref<Component>> resized;
    for (Canvas* canvas : RootCanvases()) {
        Walk(*canvas->GetGameObject(), [&resized](GameObject& object) {
            RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect) return;
            rect->SyncTransform();
            VerticalLayoutGroup* group = object.GetComponent<VerticalLayoutGroup>();
            if (group && group->IsActiveAndEnabled()) group->SetLayout();
            const Vector2 size = rect->GetRect().Size();
            if (rect->reported && size.x == rect->reportedSize.x && size.y == rect->reportedSize.y) return;
            rect->reported = true;
            rect->reportedSize = size;
            for (const auto& component : object.Components()) {
                if (dynamic_cast<IRectTransformDimensionsHandler*>(component.get())) {
                    resized.emplace_back(component.get());
                }
            }
        });
    }
    // Told after the pass, so that listeners see the finished layout and may change the tree.
    for (const Ref<Component>& target : resized) {
        Component* component = target.Get();
        if (component && component->IsActiveAndEnabled()) {
            dynamic_cast<IRectTransformDimensionsHandler*>(component)->OnRectTransformDimensionsChange();
        }
    }
}

std::vector<UiDrawItem> UiModule::BuildDrawList() {
    UpdateLayout();
    std::vector<UiDrawItem> items;
    for (Canvas* canvas : RootCanvases()) {
        const int order = canvas->SortingOrder();
        Walk(*canvas->GetGameObject(), [&items, order](GameObject& object) {
            RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect) return;
            bool drawn = false;
            for (const auto& component : object.Components()) {
                if (!component->IsActiveAndEnabled()) continue;
                if (dynamic_cast<Graphic*>(component.get()) || dynamic_cast<Selectable*>(component.get())) {
                    drawn = true;
                    break;
                }
            }
            if (!drawn) return;
            UiDrawItem item;
            item.object = &object;
            item.rectTransform = rect;
            item.corners = rect->GetWorldCorners();
            item.screenRect = rect->GetWorldRect();
            item.alpha = CanvasGroup::CombinedAlpha(&object);
            item.sortingOrder = order;
            item.depth = static_cast<int>(items.size());
            items.push_back(std::move(item));
        });
    }
    return items;
}

std::vector<RaycastResult> UiModule::RaycastAll(Vector2 screenPosition) {
    UpdateLayout();
    std::vector<RaycastResult> hits;
    int depth = 0;
    for (Canvas* canvas : RootCanvases()) {
        const int order = canvas->SortingOrder();
        Walk(*canvas->GetGameObject(), [&](GameObject& object) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                ++depth;
                if (!graphic->Raycast(screenPosition) || !CanvasGroup::CombinedBlocksRaycasts(&object))
                    continue;
                RaycastResult hit;
                hit.gameObject = &object;
                hit.graphic = graphic;
                hit.screenPosition = screenPosition;
                hit.sortingOrder = order;
                hit.depth = depth;
                hits.push_back(std::move(hit));
            }
        });
    }
    // Later canvases and later elements lie on top: the list was built bottom first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine
