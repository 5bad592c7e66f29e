#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// A copy keeps the settings of the original, not its progress through the lifecycle.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), enabled(other.enabled), callbacks(other.callbacks) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Refresh();
}

void Behaviour::OnFirstActive() {
    Awake();
}

void Behaviour::OnSwitched(bool on) {
    Runtime& runtime = Runtime::Current();
    if (on) {
        runtime.SwitchOn(*this);
        OnEnable();
    } else {
        runtime.SwitchOff(*this);
        runtime.StopRoutines(*this);
        OnDisable();
    }
}

void Behaviour::OnDestroying() {
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->StopRoutines(*this);
    OnDestroy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("Routine couldn't be started because the behaviour on '" + Name() +
                   "' is not active and enabled");
        return {};
    }
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->StopRoutine(*this, id);
}

void Behaviour::StopAllRoutines() {
    if (auto* runtime = Runtime::CurrentOrNull()) runtime->StopRoutines(*this);
}

}  // namespace engine
