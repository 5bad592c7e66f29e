/*
 * Turns pointer samples into enter, exit, press, drag, drop and click calls on scene objects.
 * Update takes samples from the touches or the mouse and feeds ProcessPointer, which raycasts,
 * updates what the pointer is over and then runs the press, drag or release step. These steps
 * share one PointerEventData per pointer id, which carries the state from one sample to the next.
 * Handlers may destroy objects or remove pointers in the middle of this, so the data is held by a
 * shared pointer during dispatch and objects are read again through Ref handles.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {

// The nearest object that is `a` or one of its ancestors and also `b` or one of its ancestors.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // If either argument is null the result is nullptr, which HandleEnterExit treats as nothing
    // shared, so the whole chain is left or entered.
    for (GameObject* x = a; x; x = x->ParentObject()) {
        for (GameObject* y = b; y; y = y->ParentObject()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::Current() {
    UiModule* module = UiModule::Find();
    return module ? module->CurrentEventSystem() : nullptr;
}

void EventSystem::SetPixelDragThreshold(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value", "The drag threshold must not be negative.");
    pixelDragThreshold = value;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected.Get();
    if (previous == object) return;
    // Stored before any handler runs, so a handler that reads or changes the selection works from
    // the new state.
    selected = object;
    ExecuteEvents::ForEachHandler<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (selected.Get() == object) {
        ExecuteEvents::ForEachHandler<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    UiModule* module = UiModule::Find();
    return module ? module->RaycastAll(screenPosition) : std::vector<RaycastResult>{};
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerEnter;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : it->second.get();
}

void EventSystem::ProcessPointer(int pointerId, Vector2 screenPosition, bool down) {
    std::shared_ptr<PointerEventData>& slot = pointers[pointerId];
    const bool added = !slot;
    if (added) slot = std::make_shared<PointerEventData>();
    // slot refers into the map and dangles once a handler erases the entry, so the code below uses
    // only this copy.
    const std::shared_ptr<PointerEventData> keep = slot;
    PointerEventData& data = *keep;
    if (added) {
        data.pointerId = pointerId;
        // Makes the first delta zero instead of a jump from the default position.
        data.position = screenPosition;
    }
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    data.used = false;

    hitsBuffer.clear();
    if (UiModule* module = UiModule::Find()) module->RaycastAll(screenPosition, hitsBuffer);
    data.pointerCurrentRaycast = hitsBuffer.empty() ? RaycastResult{} : hitsBuffer.front();
    data.pointerCurrentRaycast.screenPosition = screenPosition;
    // Handlers may destroy anything: the target is re-read through its handle after each step.
    const Ref<GameObject> target = data.pointerCurrentRaycast.gameObject;

    // Hover is settled before the press, so a finger that lands on an element sends enter and then
    // down in the same sample.
    HandleEnterExit(data, target.Get());
    if (down && !data.pressed) {
        ProcessPress(data, target.Get());
    } else if (data.pressed) {
        // The movement of a held press comes before its release, if this sample also releases it.
        ProcessDrag(data);
    }
    // pressed is read again because a drag handler may have removed the pointer, which already
    // released it.
    if (!down && data.pressed) ProcessRelease(data, target.Get());
}

void EventSystem::RemovePointer(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    const std::shared_ptr<PointerEventData> keep = it->second;
    PointerEventData& data = *keep;
    if (data.pressed) ProcessRelease(data, data.pointerCurrentRaycast.gameObject.Get());
    HandleEnterExit(data, nullptr);
    // A handler may have removed this pointer and started another under the same id; only the
    // entry this call began with is erased.
    if (auto again = pointers.find(pointerId); again != pointers.end() && again->second == keep)
        pointers.erase(again);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* previous = data.pointerEnter.Get();
    if (previous == target) return;
    GameObject* common = CommonRoot(previous, target);
    // Exit the part of the old chain that the new one does not share, then enter the new part.
    std::vector<Ref<GameObject>> leaving;
    // Moving from button A to button B in the same panel makes the panel the common root: A gets
    // exit, B gets enter and the panel gets neither. Both lists run from child to parent and are
    // complete before the first handler can change the hierarchy.
    for (GameObject* o = previous; o && o != common; o = o->ParentObject()) leaving.emplace_back(o);
    std::vector<Ref<GameObject>> entering;
    for (GameObject* o = target; o && o != common; o = o->ParentObject()) entering.emplace_back(o);
    // Updated before dispatch, so a nested call for this pointer compares against the new target
    // and does not send the same exits again.
    data.pointerEnter = target;
    for (const Ref<GameObject>& o : leaving) {
        ExecuteEvents::Execute<IPointerExitHandler>(o.Get(), data, &IPointerExitHandler::OnPointerExit);
    }
    for (const Ref<GameObject>& o : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o.Get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* target) {
    const Ref<GameObject> hit = target;
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.delta = Vector2::Zero();
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing somewhere else than on the selected element ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()) != selected.Get())
        SetSelectedGameObject(nullptr);

    // The selection has been settled by now, so a down handler can select its own element without
    // losing it again.
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), data, &IPointerDownHandler::OnPointerDown);
    // An element that handles only clicks must still be recorded as the press, or its release
    // could not become a click.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());

    const float now = Time::UnscaledTime();
    // Each press is timed from the one before, not from the first: presses on one element at 1.0,
    // 1.2 and 1.4 seconds count 1, 2 and 3, and one at 2.0 starts again at 1.
    if (press && press == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;

    data.pointerPress = press;
    data.rawPointerPress = hit;
    // Looked up separately from the press, so a button can take the press while a draggable
    // ancestor takes the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const {
    if (!data.useDragThreshold) return true;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from where the press began, so slow movement adds up over samples. With a threshold
    // of 10, an offset of (6, 8) gives 100 and starts the drag, while (6, 7) gives 85 and does
    // not.
    return (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        if (!ShouldStartDrag(data)) return;
        data.dragging = true;
        // Once a drag has begun, the release can no longer click, even if the pointer returns to
        // its start.
        data.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                                                  &IBeginDragHandler::OnBeginDrag);
        // A press taken by another element than the dragged one ends here.
        if (GameObject* press = data.pointerPress.Get(); press && press != data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
            // Cleared so that ProcessRelease does not send this element a second up event. If the
            // pressed element is also the dragged one, it keeps the press and gets its up at
            // release.
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // The sample that begins a drag also delivers its first movement. The target is read again
    // because the begin handler may have destroyed it.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* target) {
    const Ref<GameObject> hit = target;
    const Ref<GameObject> press = data.pointerPress;
    // Decided before the up handlers run, as they may change the hierarchy. Comparing the nearest
    // click handlers lets a release over another child of the same button still count.
    const bool click = data.eligibleForClick && press &&
                       ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get()) == press.Get();
    // Cleared before dispatch, so a handler that removes or cancels this pointer does not release
    // it twice.
    data.pressed = false;
    data.eligibleForClick = false;
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press.Get(), data, &IPointerUpHandler::OnPointerUp);
    if (click && press) {
        ExecuteEvents::Execute<IPointerClickHandler>(press.Get(), data,
                                                     &IPointerClickHandler::OnPointerClick);
    }
    // Drop comes before end-drag, and pointerDrag stays set through both, so a drop handler can
    // still see what was dragged.
    if (data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(), data, &IDropHandler::OnDrop);
        if (GameObject* drag = data.pointerDrag.Get()) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
        }
    }
    data.dragging = false;
    // Kept for the click count of the next press. It is null if a drag took over from another
    // element's press, which breaks the series.
    data.lastPress = press;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::Update() {
    if (!readsInput || Current() != this) return;
    Runtime* runtime = Runtime::CurrentOrNull();
    InputModule* input = runtime ? runtime->FindModule<InputModule>() : nullptr;
    if (!input || !input->Backend()) return;
    // Collected first because CancelPointer erases from the map being iterated.
    std::vector<int> withheld;
    for (const auto& [id, data] : pointers) {
        if (id == PointerEventData::kMousePointerId ? input->ButtonWithheld(0) : input->FingerWithheld(id))
            withheld.push_back(id);
    }
    for (const int id : withheld) CancelPointer(id);
    // Checked after the cancellations, so pointers with withheld input are ended even while the
    // input is captured.
    if (input->IsCaptured()) return;
    const auto touches = input->Touches();
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            ProcessPointer(touch.fingerId, touch.position, !ended);
            // The sample above has already released the press at the final position; this sends
            // the remaining exits and forgets the finger.
            if (ended) RemovePointer(touch.fingerId);
        }
        // The mouse is not sampled in a frame that has touches.
        return;
    }
    if (input->MousePresent() && !input->ButtonWithheld(0)) {
        const Vector3 mouse = input->MousePosition();
        ProcessPointer(PointerEventData::kMousePointerId, {mouse.x, mouse.y}, input->GetMouseButton(0));
    }
}

void EventSystem::CancelPointer(int pointerId) {
    const auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    const std::shared_ptr<PointerEventData> keep = it->second;
    PointerEventData& data = *keep;
    data.eligibleForClick = false;
    // The pressed element still gets its up event and a dragged one its end-drag, so both can
    // leave their held state.
    if (data.pressed) ProcessRelease(data, nullptr);  // no click, and a drag drops on nothing
    HandleEnterExit(data, nullptr);
    if (auto again = pointers.find(pointerId); again != pointers.end() && again->second == keep)
        pointers.erase(again);
}

void EventSystem::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        UiModule::Get().AddEventSystem(*this);
    } else {
        // Drops the pointers without sending up, exit or end-drag; a dispatch in progress keeps
        // its own data alive. The selected element, in contrast, is told of its deselection.
        pointers.clear();
        SetSelectedGameObject(nullptr);
        if (UiModule* module = UiModule::Find()) module->RemoveEventSystem(*this);
    }
}

}  // namespace engine
