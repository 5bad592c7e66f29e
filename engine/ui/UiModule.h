#pragma once
// The UI's part of the frame: the canvases and event systems that are on, the layout pass (layout groups,
// rectangle placement, size-change notices) and the two views of the canvas trees that the rest of the engine
// needs: the draw list for the adapter that draws them, and the hit test for the event system.
//
// Root canvases are taken in ascending sorting order (ties: the one switched on later is on top). Inside a
// canvas the order is depth first in sibling order, a parent before its children, later drawn on top.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class EventSystem;
class RectTransform;

// One element to draw: an active object under a root canvas carrying an enabled graphic or control.
struct UiDrawItem {
    Ref<GameObject> object;
    Ref<RectTransform> rectTransform;
    engine::Rect screenRect;         // bounding rectangle in screen pixels, origin bottom left
    std::array<Vector3, 4> corners;  // lower left, upper left, upper right, lower right (screen pixels)
    float alpha = 1.0f;              // the canvas groups' combined alpha
    int sortingOrder = 0;            // of the root canvas
    int depth = 0;                   // position in the whole draw list, 0 first
    bool clipped = false;            // drawn only inside clipRect (a scroll view above it)
    engine::Rect clipRect;           // screen pixels
};

class UiModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::UiLayout;

    // The current runtime's module; Get creates it, Find answers nullptr when there is none.
    static UiModule& Get();
    static UiModule* Find();

    void OnStage(FrameStage stage) override;
    void Shutdown() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddEventSystem(EventSystem& eventSystem);
    void RemoveEventSystem(EventSystem& eventSystem);

    // The event system that handles input: the first one switched on that is still on.
    EventSystem* CurrentEventSystem() const;
    // Root canvases that are on, in drawing order (bottom first).
    std::vector<Canvas*> RootCanvases() const;

    // Lays out every canvas tree now: layout groups, Transform placement, size-change notices. Only elements
    // whose rectangles, layout inputs or screen size changed are laid out again.
    void UpdateLayout();
    // How many elements the last UpdateLayout laid out (for tests of the incremental layout).
    int LastLayoutCount() const { return laidOutCount; }
    // Lays out, then lists what to draw, bottom first.
    std::vector<UiDrawItem> BuildDrawList();
    // The same into the caller's list (cleared first), which keeps its capacity from frame to frame.
    void BuildDrawList(std::vector<UiDrawItem>& out);
    // Lays out, then lists the raycast-target graphics under a screen point, topmost first. Elements under a
    // canvas group that does not block raycasts are skipped.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // The same into the caller's list (cleared first).
    void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out);

private:
    // Lists reused by the passes so that a steady frame does not allocate. A pass started while another runs
    // (a size-change listener that asks for the layout) takes the next set, leaving the outer pass's intact.
    struct PassBuffers {
        std::vector<Ref<Canvas>> roots;
        std::vector<Ref<Component>> resized;
    };
    class PassLease;
    void CollectRootCanvases(std::vector<Ref<Canvas>>& out) const;
    void LayOut(GameObject& object, const engine::Rect& parentRect, bool isCanvas,
                std::vector<Ref<Component>>& resized);
    // Whether the last pass saw the same root canvases at the same sizes, and no structure or layout input
    // has changed anywhere since: then every rectangle it computed still holds.
    bool UnchangedSinceLastPass(const std::vector<Ref<Canvas>>& roots) const;
    void RememberPass(const std::vector<Ref<Canvas>>& roots);

    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<EventSystem>> eventSystems;
    std::deque<PassBuffers> passBuffers;  // a deque: a new set leaves the others where they are
    std::size_t passDepth = 0;
    int laidOutCount = 0;
    // What the last completed walk saw.
    struct SeenRoot {
        const Canvas* canvas = nullptr;
        Vector2 size;
    };
    std::vector<SeenRoot> seenRoots;
    std::uint64_t seenStructure = 0;
    std::uint64_t seenLayoutInputs = 0;
    bool seen = false;
};

}  // namespace engine
