#pragma once
// An on/off control. onValueChanged is raised only when the state changes. A toggle in an active toggle group
// that is switched on switches the group's other toggles off; the group may refuse to let its last toggle go
// off (then nothing changes). A click flips the toggle. The check mark graphic is enabled exactly while on.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other) = default;

    EventSource<bool> onValueChanged() { return valueChanged; }

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return group.Get(); }
    // Joins a group (nullptr: none). A toggle that is on when it joins switches the group's others off.
    void SetGroup(ToggleGroup* value);

    Graphic* Checkmark() const { return checkmark.Get(); }
    void SetCheckmark(Graphic* value);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnSwitched(bool on) override;

private:
    Event<bool> valueChanged;
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void UpdateCheckmark();
    void JoinGroup(ToggleGroup* newGroup, bool switchOthersOff);

    Ref<ToggleGroup> group;
    Ref<Graphic> checkmark;
    bool isOn = false;
    bool registered = false;  // in group's list (only while switched on)
};

}  // namespace engine
