#pragma once
// One handler the scheduler runs after a delay or repeatedly: its owner, the handler, the interval and its
// flags. A task counts the frame time it is given and fires at most once per frame, keeping the remainder:
// a repeating task of 1 s fed one frame of 2.5 s fires once and keeps 1.5 s, so it fires again next frame.
//
// The owner is held by a checked handle, and a handler bound to an engine object sees that object through
// its anchor: a task without owner, whose owner was destroyed, or whose handler's object was destroyed
// (the owner may well be another, still alive) never fires, so no handler runs into a destroyed object; the
// scheduler drops such a task. A handler bound to something that is not an engine object cannot be checked:
// its holder unschedules it before that goes. A one-shot task asks for its removal before its handler runs,
// so a handler that schedules the same owner and handler again makes a new task instead of changing the one
// on its way out.

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

class Scheduler;

class SchedulerTask : public std::enable_shared_from_this<SchedulerTask> {
public:
    using Handler = engine::Delegate<void()>;

    engine::Ref<engine::Object> Target;
    Handler Method;
    // Seconds between firings; for a one-shot task, the delay.
    float Interval = 0.0f;
    // Seconds counted since the last firing.
    float Elapsed = 0.0f;
    // Removes itself after its first firing.
    bool AutoRemove = false;
    // Neither counts time nor fires.
    bool Paused = false;
    // Counts unscaled frame time (unaffected by the time scale).
    bool IsNeedUnscaledDeltaTime = false;

    SchedulerTask(engine::Object* target, Handler name, float interval, bool isNeedUseUnscaledDeltaTime);
    SchedulerTask(engine::Object* target, Handler name, float interval, bool isNeedUseUnscaledDeltaTime,
                  bool autoRemove);

    // Counts the frame time and fires when the interval is reached (see above).
    void CustomUpdate(float deltaTime);
    // Interval - Elapsed, within 0..Interval.
    float GetRemainingTime() const;

    // Whether the owner was given and has been destroyed since: such a task is dropped by the scheduler.
    bool OwnerDied() const { return hadTarget && !Target; }
    // Whether the handler is bound to an engine object that has been destroyed: dropped likewise.
    bool HandlerDied() const { return !Method.TargetAlive(); }

private:
    friend class Scheduler;

    bool hadTarget;
    // The scheduler that made the task (a one-shot asks it for its removal), else the single one.
    engine::Ref<Scheduler> scheduler;
    // Set while the task waits in the scheduler's remove list: it is no longer matched by ScheduleMethod.
    bool pendingRemoval = false;
};
