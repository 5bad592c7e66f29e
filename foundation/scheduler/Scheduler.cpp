/*
 * Runs timed handlers from a task list that RunFrame advances once per call. Requests do not edit
 * that list: new tasks wait in addList and removals are flagged and queued in removeList, and the
 * next RunFrame applies both before updating anything. This lets handlers schedule and unschedule
 * while the list is being walked. Enabling and disabling the component adds it to and removes it
 * from the scheduler module, and requests are checked against the thread recorded in Awake.
 */
#include "foundation/scheduler/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"
#include "foundation/debug/CustomDebug.h"
#include "foundation/scheduler/SchedulerModule.h"

namespace {
bool Matches(const SchedulerTask& task, const engine::Object* target,
             const SchedulerTask::Handler& selector) {
    // A task whose handler's object died is on its way out: a new object at the same address with the same
    // member makes an equal handler, which must not take over the dead task.
    return task.Target.Get() == target && task.Method == selector && !task.HandlerDied();
}
}  // namespace

void Scheduler::Awake() {
    SingletonComponent<Scheduler>::Awake();
    // CheckThread compares against this ID, so Awake must run on the thread that makes the later
    // requests.
    mainThread = std::this_thread::get_id();
}

void Scheduler::OnEnable() {
    SchedulerModule::Get().Add(*this);
}

void Scheduler::OnDisable() {
    if (auto* module = SchedulerModule::Find()) module->Remove(*this);
}

void Scheduler::CheckThread() const {
    if (std::this_thread::get_id() != mainThread) {
        throw engine::InvalidOperationException(
            "The scheduler belongs to the main thread: post the request to the runtime's main-thread queue");
    }
}

// Covers addList too, so a task scheduled moments ago can already be paused or given a new
// interval. The callback must not append to either list, since that would invalidate the
// iteration.
template <class Fn>
void Scheduler::ForEachTask(Fn&& fn) {
    for (const TaskPtr& task : schedulers) fn(*task);
    for (const TaskPtr& task : addList) fn(*task);
}

void Scheduler::ScheduleMethod(engine::Object* target, const Handler& selector, float pInterval,
                               bool isNeedUnscaledDeltaTime) {
    CheckThread();
    bool matched = false;
    ForEachTask([&](SchedulerTask& task) {
        // A task on its way out is not revived; unscheduling and rescheduling before the next
        // frame therefore creates a fresh task.
        if (task.pendingRemoval || !Matches(task, target, selector)) return;
        matched = true;
        CustomDebug::LogFormat("Scheduler: update interval for method {0} from: {1} to: {2}", kHandlerText,
                               task.Interval, pInterval);
        task.Interval = pInterval;
        // Time already gathered is dropped: a task at 0.8 of 1.0 that is changed to 0.5 starts
        // again from 0. Its Paused state and choice of time scale stay as they were.
        task.Elapsed = 0.0f;
    });
    if (matched) return;
    auto task = std::make_shared<SchedulerTask>(target, selector, pInterval, isNeedUnscaledDeltaTime);
    task->scheduler = this;
    addList.push_back(std::move(task));
}

void Scheduler::ScheduleMethod(engine::Object* target, const Handler& selector) {
    ScheduleMethod(target, selector, 0.0f, false);
}

Scheduler::TaskPtr Scheduler::CallMethodWithDelay(engine::Object* target, const Handler& selector,
                                                  float delay, bool isNeedUnscaledDeltaTime) {
    CheckThread();
    // No search for a match here: two calls with the same target and handler make two independent
    // tasks. The returned pointer can cancel this one through UnscheduleTask.
    auto task = std::make_shared<SchedulerTask>(target, selector, delay, isNeedUnscaledDeltaTime, true);
    task->scheduler = this;
    addList.push_back(task);
    return task;
}

void Scheduler::Remove(const TaskPtr& task) {
    // The flag marks the task for RunFrame's erase, and the queue entry makes that erase happen
    // and keeps the task alive until its flag is cleared.
    task->pendingRemoval = true;
    removeList.push_back(task);
}

void Scheduler::UnscheduleTask(const TaskPtr& unTask) {
    CheckThread();
    if (unTask) Remove(unTask);
}

void Scheduler::UnscheduleMethod(const engine::Object* target, const Handler& selector) {
    CheckThread();
    std::vector<TaskPtr> matching;
    // Tasks still in addList are searched as well, so one can be cancelled before its first
    // update.
    for (const auto* list : {&schedulers, &addList}) {
        for (const TaskPtr& task : *list) {
            if (Matches(*task, target, selector)) matching.push_back(task);
        }
    }
    for (const TaskPtr& task : matching) Remove(task);
}

void Scheduler::UnscheduleAllMethodForTarget(const engine::Object* target) {
    CheckThread();
    std::vector<TaskPtr> matching;
    for (const auto* list : {&schedulers, &addList}) {
        for (const TaskPtr& task : *list) {
            if (task->Target.Get() == target) matching.push_back(task);
        }
    }
    for (const TaskPtr& task : matching) Remove(task);
}

void Scheduler::PauseMethod(const engine::Object* target, const Handler& selector) {
    CheckThread();
    ForEachTask([&](SchedulerTask& task) {
        if (Matches(task, target, selector)) task.Paused = true;
    });
}

void Scheduler::UnpauseMethod(const engine::Object* target, const Handler& selector) {
    CheckThread();
    ForEachTask([&](SchedulerTask& task) {
        if (Matches(task, target, selector)) task.Paused = false;
    });
}

void Scheduler::PauseAllMethodForTarget(const engine::Object* target) {
    CheckThread();
    ForEachTask([&](SchedulerTask& task) {
        if (task.Target.Get() == target) task.Paused = true;
    });
}

void Scheduler::UnpauseAllMethodForTarget(const engine::Object* target) {
    CheckThread();
    ForEachTask([&](SchedulerTask& task) {
        if (task.Target.Get() == target) task.Paused = false;
    });
}

void Scheduler::RunFrame(float deltaTime, float unscaledDeltaTime) {
    // Additions must be merged before removals: a task scheduled and cancelled between two frames
    // is then in the list when the erase runs. In the other order its flag would be cleared first
    // and the cancelled task would join the list.
    if (!addList.empty()) {
        schedulers.insert(schedulers.end(), addList.begin(), addList.end());
        addList.clear();
    }
    if (!removeList.empty()) {
        std::erase_if(schedulers, [](const TaskPtr& task) { return task->pendingRemoval; });
        // Cleared after the erase, which reads the flags.
        for (const TaskPtr& task : removeList) task->pendingRemoval = false;
        removeList.clear();
    }
    // By index: handlers only ever append to addList and removeList, never to this list.
    const std::size_t count = schedulers.size();
    for (std::size_t i = 0; i < count; ++i) {
        SchedulerTask& task = *schedulers[i];
        if (task.OwnerDied() || task.HandlerDied()) {
            // A task unscheduled earlier in this frame is already queued, so the flag prevents a
            // second entry. The dead task keeps its slot until the next RunFrame, which leaves the
            // indices of this walk valid.
            if (!task.pendingRemoval) Remove(schedulers[i]);
            continue;
        }
        task.CustomUpdate(task.IsNeedUnscaledDeltaTime ? unscaledDeltaTime : deltaTime);
    }
}
