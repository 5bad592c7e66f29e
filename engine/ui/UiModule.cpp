#include "engine/ui/UiModule.h"

#include <algorithm>

#include "engine/core/StructureVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// Depth-first over the active objects of a tree, a parent before its children.
template <class Fn>
void Walk(GameObject& object, Fn& visit) {
    if (!object.ActiveInHierarchy()) return;
    visit(object);
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Walk(*child, visit);
    }
}

}  // namespace

class UiModule::PassLease {
public:
    explicit PassLease(UiModule& module) : module(module) {
        if (module.passDepth == module.passBuffers.size()) {
            // Room for a screenful of size-change notices, so a pass that sends them allocates nothing.
            module.passBuffers.emplace_back().resized.reserve(64);
        }
        buffers = &module.passBuffers[module.passDepth++];
    }
    ~PassLease() { --module.passDepth; }
    PassLease(const PassLease&) = delete;
    PassLease& operator=(const PassLease&) = delete;

    PassBuffers& Buffers() const { return *buffers; }

private:
    UiModule& module;
    PassBuffers* buffers = nullptr;
};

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

void UiModule::CollectRootCanvases(std::vector<Ref<Canvas>>& out) const {
    out.clear();
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort by sorting order: stable, and there are only a few root canvases.
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j]->SortingOrder() < out[j - 1]->SortingOrder(); --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}

std::vector<Canvas*> UiModule::RootCanvases() const {
    std::vector<Ref<Canvas>> roots;
    CollectRootCanvases(roots);
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const Ref<Canvas>& c : roots) out.push_back(c.Get());
    return out;
}

void UiModule::UpdateLayout() {
    PassLease lease(*this);
    std::vector<Ref<Canvas>>& roots = lease.Buffers().roots;
    std::vector<Ref<Component>>& resized = lease.Buffers().resized;
    resized.clear();
    laidOutCount = 0;
    CollectRootCanvases(roots);
    // Every pass: a new screen may leave the canvas size alone (the scale factor following it) and still
    // move and scale the canvas.
    for (const Ref<Canvas>& canvas : roots) {
        if (canvas && canvas->GetGameObject()->ActiveInHierarchy()) canvas->PlaceOnScreen();
    }
    if (UnchangedSinceLastPass(roots)) return;
    for (const Ref<Canvas>& canvas : roots) {
        if (!canvas) continue;
        GameObject& root = *canvas->GetGameObject();
        if (!root.ActiveInHierarchy()) continue;
        const Vector2 size = canvas->CanvasSize();
        LayOut(root, Rect(size * -0.5f, size), true, resized);
    }
    // Before the notices: what a listener changes is seen by the next pass.
    RememberPass(roots);
    // Told after the pass, so that listeners see the finished layout and may change the tree.
    for (const Ref<Component>& target : resized) {
        Component* component = target.Get();
        if (component && component->IsActiveAndEnabled()) {
            ComponentCast<IRectTransformDimensionsHandler>(component)->OnRectTransformDimensionsChange();
        }
    }
    resized.clear();
}

bool UiModule::UnchangedSinceLastPass(const std::vector<Ref<Canvas>>& roots) const {
    if (!seen || seenStructure != StructureVersion::Current() ||
        seenLayoutInputs != LayoutVersion::Current() || seenRoots.size() != roots.size()) {
        return false;
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const Canvas* canvas = roots[i].Get();
        if (canvas != seenRoots[i].canvas) return false;
        if (!canvas) continue;
        const Vector2 size = canvas->CanvasSize();
        if (size.x != seenRoots[i].size.x || size.y != seenRoots[i].size.y) return false;
    }
    return true;
}

void UiModule::RememberPass(const std::vector<Ref<Canvas>>& roots) {
    seenRoots.clear();
    if (seenRoots.capacity() < 8) seenRoots.reserve(8);  // at the first pass: later ones allocate nothing
    for (const Ref<Canvas>& canvas : roots) {
        seenRoots.push_back({canvas.Get(), canvas ? canvas->CanvasSize() : Vector2()});
    }
    seenStructure = StructureVersion::Current();
    seenLayoutInputs = LayoutVersion::Current();
    seen = true;
}

// One element and its subtree, top down. `parentRect` is the parent element's rectangle (empty under an
// object that is no element); for the canvas itself it is the canvas's own rectangle. An element is laid out
// (Transform placed, size-change notice checked) only when its inputs, its parent's rectangle or, for the
// canvas, the screen changed since the last pass; otherwise the rectangle computed then still holds.
void UiModule::LayOut(GameObject& object, const Rect& parentRect, bool isCanvas,
                      std::vector<Ref<Component>>& resized) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    Rect own;
    if (rect) {
        const bool stale =
            !rect->laidOut || rect->laidStamp != rect->inputStamp || !(rect->laidParentRect == parentRect);
        if (stale) {
            if (!isCanvas) {
                // A move made through the Transform since the last pass is read against the layout it was
                // made in, before the element is placed in the new one.
                if (rect->laidOut) rect->SyncTransformWith(rect->laidParentRect);
                rect->SyncTransformWith(parentRect);
            }
            rect->laidRect = isCanvas ? parentRect : rect->RectIn(parentRect);
            rect->laidParentRect = parentRect;
            rect->laidStamp = rect->inputStamp;
            rect->laidOut = true;
            ++laidOutCount;
        }
        // A group places its children (changing their inputs only when their place changes) before they
        // are visited.
        own = rect->laidRect;
        VerticalLayoutGroup* group = object.GetComponent<VerticalLayoutGroup>();
        if (group && group->IsActiveAndEnabled()) group->SetLayoutIn(own);
        const Vector2 size = own.Size();
        if (stale && !(rect->reported && size.x == rect->reportedSize.x && size.y == rect->reportedSize.y)) {
            rect->reported = true;
            rect->reportedSize = size;
            for (const auto& component : object.Components()) {
                if (ComponentCast<IRectTransformDimensionsHandler>(component.get())) {
                    resized.emplace_back(component.get());
                }
            }
        }
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) LayOut(*child, own, false, resized);
    }
}

std::vector<UiDrawItem> UiModule::BuildDrawList() {
    std::vector<UiDrawItem> items;
    BuildDrawList(items);
    return items;
}

void UiModule::BuildDrawList(std::vector<UiDrawItem>& items) {
    UpdateLayout();
    items.clear();
    PassLease lease(*this);
    std::vector<Ref<Canvas>>& roots = lease.Buffers().roots;
    CollectRootCanvases(roots);
    for (const Ref<Canvas>& canvas : roots) {
        if (!canvas) continue;
        const int order = canvas->SortingOrder();
        auto visit = [&items, order](GameObject& object) {
            RectTransform* rect = object.GetComponent<RectTransform>();
            if (!rect) return;
            bool drawn = false;
            for (const auto& component : object.Components()) {
                if (!component->IsActiveAndEnabled()) continue;
                if (ComponentCast<Graphic>(component.get()) || ComponentCast<Selectable>(component.get())) {
                    drawn = true;
                    break;
                }
            }
            if (!drawn) return;
            Rect clip;
            const bool clipped = UiClipRect(object, clip);
            // The layout pass above has just placed every element: its rectangle and Transform hold.
            const std::array<Vector3, 4> corners =
                rect->CornersOf(rect->laidOut ? rect->laidRect : rect->GetRect());
            const Rect screenRect = RectTransform::BoundsOf(corners);
            // Wholly outside its scroll view: nothing of it shows.
            if (clipped && !clip.Overlaps(screenRect)) return;
            UiDrawItem item;
            item.clipped = clipped;
            item.clipRect = clip;
            item.object = &object;
            item.rectTransform = rect;
            item.corners = corners;
            item.screenRect = screenRect;
            item.alpha = CanvasGroup::CombinedAlpha(&object);
            item.sortingOrder = order;
            item.depth = static_cast<int>(items.size());
            items.push_back(std::move(item));
        };
        Walk(*canvas->GetGameObject(), visit);
    }
}

std::vector<RaycastResult> UiModule::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> hits;
    RaycastAll(screenPosition, hits);
    return hits;
}

void UiModule::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& hits) {
    UpdateLayout();
    hits.clear();
    PassLease lease(*this);
    std::vector<Ref<Canvas>>& roots = lease.Buffers().roots;
    CollectRootCanvases(roots);
    int depth = 0;
    for (const Ref<Canvas>& canvas : roots) {
        if (!canvas) continue;
        const int order = canvas->SortingOrder();
        auto visit = [&](GameObject& object) {
            for (const auto& component : object.Components()) {
                auto* graphic = ComponentCast<Graphic>(component.get());
                if (!graphic || !graphic->IsAlive()) continue;
                ++depth;
                if (!graphic->Raycast(screenPosition) || !CanvasGroup::CombinedBlocksRaycasts(&object))
                    continue;
                // Scrolled out of its view: not pressable where it would lie.
                if (Rect clip; UiClipRect(object, clip) && !clip.Contains(screenPosition)) continue;
                RaycastResult hit;
                hit.gameObject = &object;
                hit.graphic = graphic;
                hit.screenPosition = screenPosition;
                hit.sortingOrder = order;
                hit.depth = depth;
                hits.push_back(std::move(hit));
            }
        };
        Walk(*canvas->GetGameObject(), visit);
    }
    // Later canvases and later elements lie on top: the list was built bottom first.
    std::reverse(hits.begin(), hits.end());
}

}  // namespace engine
