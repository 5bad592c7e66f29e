#pragma once
// Keeps at most one of its toggles on. Toggles join a group while they are switched on. Unless switching off
// is allowed, the last toggle that is on cannot be switched off, and when the group comes on with toggles but
// none on, its first toggle is switched on.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
public:
    ToggleGroup() = default;
    // A copy starts with no toggles; the copied toggles join it when they switch on.
    ToggleGroup(const ToggleGroup& other) = default;

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every toggle but `toggle` off, with or without their change reports.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    // Switches every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);
    // Brings the group into a valid state: one toggle on at most, and one at least unless switching off is
    // allowed.
    void EnsureValidState();

    // Toggles built together with the group join it as they come on; the first frame checks the result.
    void Start() override { EnsureValidState(); }

protected:
    void OnSwitched(bool on) override;

private:
    ResetOnCopy<std::vector<Ref<Toggle>>> toggles;  // registered by the toggles while they are on
    bool allowSwitchOff = false;
};

}  // namespace engine
