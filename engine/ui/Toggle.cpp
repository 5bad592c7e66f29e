/*
 * Holds an on/off state and coordinates it with an optional group. Clicks and setters meet in Set,
 * which asks the group's rule first, then stores the state, updates the check mark, has the group
 * switch the others off and finally raises its own event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool value, bool notify) {
    if (value == isOn) return;
    ToggleGroup* active = group.Get();
    // The group's rules hold only while both sides are active; otherwise the toggle changes as if
    // it had no group.
    if (active && !(active->IsActiveAndEnabled() && IsActiveAndEnabled())) active = nullptr;
    if (active && !value && !active->AllowSwitchOff()) {
        // The group keeps one toggle on: refuse to switch off the only one.
        bool anotherOn = false;
        for (Toggle* t : active->Toggles()) anotherOn = anotherOn || (t != this && t->IsOn());
        if (!anotherOn) return;
    }
    isOn = value;
    UpdateCheckmark();
    // isOn must already be set: each toggle now being switched off looks for another one that is
    // on, and finds this one. Otherwise the group would refuse.
    if (active && isOn) active->NotifyToggleOn(this, notify);
    if (notify) valueChanged.Raise(isOn);
}

void Toggle::SetGroup(ToggleGroup* value) {
    JoinGroup(value, true);
}

void Toggle::JoinGroup(ToggleGroup* newGroup, bool switchOthersOff) {
    if (ToggleGroup* old = group.Get(); old && registered) old->UnregisterToggle(this);
    registered = false;
    group = newGroup;
    if (!newGroup || !IsActiveAndEnabled()) return;
    newGroup->RegisterToggle(this);
    registered = true;
    if (switchOthersOff && isOn && newGroup->IsActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void Toggle::SetCheckmark(Graphic* value) {
    checkmark = value;
    UpdateCheckmark();
}

void Toggle::UpdateCheckmark() {
    if (Graphic* mark = checkmark.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!CanReact()) return;
    SetIsOn(!isOn);
}

void Toggle::OnSwitched(bool on) {
    Selectable::OnSwitched(on);
    if (on) {
        // Coming on registers without switching others off; the group reference survives switching
        // off, which makes this rejoin possible.
        JoinGroup(group.Get(), false);
        UpdateCheckmark();
    } else if (ToggleGroup* g = group.Get(); g && registered) {
        g->UnregisterToggle(this);
        registered = false;
    }
}

}  // namespace engine
