/*
 * Forwards one stage of each frame to the registered schedulers, holding them by handles that
 * Remove empties and OnStage compacts after its walk.
 */
#include "foundation/scheduler/SchedulerModule.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/scheduler/Scheduler.h"

SchedulerModule& SchedulerModule::Get() {
    return engine::Runtime::Current().Module<SchedulerModule>();
}

SchedulerModule* SchedulerModule::Find() {
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime ? runtime->FindModule<SchedulerModule>() : nullptr;
}

void SchedulerModule::Add(Scheduler& scheduler) {
    schedulers.emplace_back(&scheduler);
}

void SchedulerModule::Remove(Scheduler& scheduler) {
    for (auto& entry : schedulers) {
        if (entry.Get() == &scheduler) entry.Reset();
    }
}

void SchedulerModule::OnStage(engine::FrameStage stage) {
    // The module is called for other stages too, and must ignore them or tasks would run several
    // times a frame.
    if (stage != engine::FrameStage::Scheduler) return;
    const float deltaTime = engine::Time::DeltaTime();
    const float unscaledDeltaTime = engine::Time::UnscaledDeltaTime();
    // The count is fixed before the walk, so a scheduler added by a handler first runs next frame.
    // Indexing stays valid when that addition reallocates the vector.
    const std::size_t count = schedulers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Scheduler* scheduler = schedulers[i].Get()) scheduler->RunFrame(deltaTime, unscaledDeltaTime);
    }
    std::erase_if(schedulers, [](const engine::Ref<Scheduler>& entry) { return !entry; });
}
