#pragma once
// The UI's event dispatcher, one per scene: turns pointer samples (the mouse or fingers) into pointer events
// on the elements under the pointer.
//
// For each pointer it tracks what the pointer is over (enter / exit), sends down and up to the element that
// took the press, and on release a click when the release is over the same element and the press did not turn
// into a drag. A press whose pointer moves at least the drag threshold from where it began (or moves at all,
// for elements that switch the threshold off) becomes a drag of the nearest draggable element: begin-drag,
// drag on each movement, and on release drop (on the element under the pointer) and end-drag.
//
// The event system also keeps the selected element (the one the user works with, such as a focused input
// field): a press on an element that is not selectable, or on another one, clears the selection.
//
// Samples come from ProcessPointer (adapters and tests), or, for the current event system, from the engine's
// input each frame in Update when an input back end is installed: fingers by their ids, else the mouse
// (id -1, primary button). A pointer whose input is withheld (a modal layer above the UI took it) is
// cancelled: a held press ends without a click or a drop, and it exits what it was over.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointers an event system follows and the selected element: run state, which a copy starts without.
struct EventSystemPointers {
    // Shared so that a handler that removes a pointer (or switches the system off) mid-dispatch is safe.
    std::map<int, std::shared_ptr<PointerEventData>> pointers;
    std::vector<RaycastResult> hitsBuffer;  // the pointer's hit list, reused from frame to frame
    Ref<GameObject> selected;
};

class EventSystem final : public Behaviour, private ResetOnCopy<EventSystemPointers> {
public:
    static constexpr int kDefaultDragThreshold = 10;
    // Two presses on the same element within this many (real) seconds count as a double click.
    static constexpr float kMultiClickSeconds = 0.3f;

    EventSystem() = default;
    // A copy keeps the settings; pointers are run-time state.
    EventSystem(const EventSystem& other) = default;

    // The event system that handles input now (the first one switched on), nullptr when none.
    static EventSystem* Current();

    // In screen pixels; must not be negative.
    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int value);
    // Whether Update feeds the engine's input in (when this is the current event system).
    bool ReadsInput() const { return readsInput; }
    void SetReadsInput(bool value) { readsInput = value; }

    // One sample of a pointer: where it is and whether it is held down.
    void ProcessPointer(int pointerId, Vector2 screenPosition, bool down);
    // The pointer is gone (a finger lifted): a held press is released where it was, and the pointer exits
    // whatever it was over.
    void RemovePointer(int pointerId);

    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // Deselects the previous element (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* object);

    // The raycast-target elements under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // Whether the pointer is over a UI element (as of its last sample).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    // The pointer's data as of its last sample, nullptr for an unknown pointer.
    const PointerEventData* PointerData(int pointerId) const;

    void Update() override;

protected:
    void OnSwitched(bool on) override;

private:
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void ProcessPress(PointerEventData& data, GameObject* target);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, GameObject* target);
    bool ShouldStartDrag(const PointerEventData& data) const;
    void CancelPointer(int pointerId);

    int pixelDragThreshold = kDefaultDragThreshold;
    bool readsInput = true;
};

}  // namespace engine
