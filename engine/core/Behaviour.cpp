/*
 * Turns the switch and destroy notices of a component into behaviour hooks, keeping the runtime's
 * lists, the routines and the event connections in step. SetEnabled reaches OnSwitched through
 * Refresh, which calls it only when the combined on/off state changes. Routines can start only
 * while the behaviour is on and are stopped when it goes off.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StructureVersion.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    StructureVersion::Bump();
    Refresh();
}

void Behaviour::OnFirstActive() {
    Awake();
}

// Refresh has already stored the new state, so OnEnable can start routines while a StartRoutine
// made in OnDisable is refused.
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
    // Dropped after OnDestroy, so the handlers are still connected while that hook runs.
    lifecycle->listening.clear();
}

void Behaviour::Hold(Connection connection) {
    // Entries whose event went away (or that were disconnected by Clear) make room first, so a behaviour that
    // listens again and again keeps a short list.
    std::erase_if(lifecycle->listening, [](const ScopedConnection& c) { return !c.Connected(); });
    lifecycle->listening.emplace_back(std::move(connection));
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
