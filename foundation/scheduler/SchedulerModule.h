#pragma once
// Drives the schedulers from the engine's frame loop, at its reserved point of the frame order (after
// routines, before animation): every enabled Scheduler component runs its frame's tasks there, once per
// frame, with the frame's scaled and unscaled times read once.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

class Scheduler;

class SchedulerModule final : public engine::RuntimeModule {
public:
    static constexpr engine::ModuleSlot kSlot = engine::ModuleSlot::Scheduler;

    // The running engine's module, created on first use.
    static SchedulerModule& Get();
    // The running engine's module, or none.
    static SchedulerModule* Find();

    void Add(Scheduler& scheduler);
    void Remove(Scheduler& scheduler);

    void OnStage(engine::FrameStage stage) override;

private:
    // Removed entries become empty and are dropped after the run, so a handler that switches a scheduler off
    // does not disturb the walk.
    std::vector<engine::Ref<Scheduler>> schedulers;
};
