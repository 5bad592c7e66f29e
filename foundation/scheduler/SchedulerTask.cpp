/*
 * Counts time for one task and fires its handler, asking the scheduler to remove a one-shot task
 * first.
 */
#include "foundation/scheduler/SchedulerTask.h"

#include <algorithm>
#include <utility>

#include "foundation/scheduler/Scheduler.h"

SchedulerTask::SchedulerTask(engine::Object* target, Handler name, float interval,
                             bool isNeedUseUnscaledDeltaTime)
    : SchedulerTask(target, std::move(name), interval, isNeedUseUnscaledDeltaTime, false) {}

SchedulerTask::SchedulerTask(engine::Object* target, Handler name, float interval,
                             bool isNeedUseUnscaledDeltaTime, bool autoRemove)
    : Target(target),
      Method(std::move(name)),
      Interval(interval),
      AutoRemove(autoRemove),
      IsNeedUnscaledDeltaTime(isNeedUseUnscaledDeltaTime),
      hadTarget(target != nullptr) {}

void SchedulerTask::CustomUpdate(float deltaTime) {
    if (!Target || !Method || Paused || HandlerDied()) return;
    Elapsed += deltaTime;
    if (Elapsed < Interval) return;
    Elapsed -= Interval;
    if (AutoRemove) {
        // Unlike shared_from_this, this does not throw for a task no shared_ptr owns; such a task
        // fires without asking for removal.
        if (auto self = weak_from_this().lock()) {
            Scheduler* owner = scheduler.Get();
            if (!owner) owner = Scheduler::InstanceIfExist();
            if (owner) owner->UnscheduleTask(self);
        }
    }
    Method();
}

float SchedulerTask::GetRemainingTime() const {
    // Elapsed can still exceed Interval after a long frame: 1 s with 1.5 s left over gives 0. The
    // max keeps the upper bound from dropping below 0, which std::clamp requires.
    return std::clamp(Interval - Elapsed, 0.0f, std::max(Interval, 0.0f));
}
