#pragma once
// Runs handlers after a delay or repeatedly, on the engine's frame clock. One scene-wide instance, created
// on demand by Instance().
//
//   Scheduler::Instance()->ScheduleMethod(this, Handler::Bind(this, &Radar::Sweep), 0.5f, false);
//   Scheduler::Instance()->CallMethodWithDelay(this, Handler::Bind(this, &Radar::Stop), 3.0f, true);
//
// A task is the pair (owner, handler): scheduling the pair again changes its task's interval instead of
// adding a second one. New tasks wait in addList and requested removals in removeList until the start of the
// next frame, so nothing a handler does changes the list being run. A task waiting for removal is not
// matched any more: scheduling its pair again makes a new task.
//
// The tasks run once per frame at the scheduler point of the frame order (after routines, before animation),
// driven by SchedulerModule. Every operation belongs to the main thread: from another thread it fails with
// InvalidOperationException; post the request to the runtime's main-thread queue instead.

#include <memory>
#include <thread>
#include <vector>

#include "foundation/scheduler/SchedulerTask.h"
#include "foundation/singleton/SingletonComponent.h"

class Scheduler : public SingletonComponent<Scheduler> {
public:
    using Handler = SchedulerTask::Handler;
    using TaskPtr = std::shared_ptr<SchedulerTask>;

    // Changes the interval of the pair's tasks (one log line each, Elapsed back to 0, unscaled flag kept), or
    // adds a new repeating task when there is none.
    void ScheduleMethod(engine::Object* target, const Handler& selector, float pInterval,
                        bool isNeedUnscaledDeltaTime);
    // Every frame, in scaled time.
    void ScheduleMethod(engine::Object* target, const Handler& selector);
    // Always a new one-shot task, even when the pair already has one.
    TaskPtr CallMethodWithDelay(engine::Object* target, const Handler& selector, float delay,
                                bool isNeedUnscaledDeltaTime);
    void UnscheduleTask(const TaskPtr& unTask);
    void UnscheduleMethod(const engine::Object* target, const Handler& selector);
    void UnscheduleAllMethodForTarget(const engine::Object* target);
    // Pausing takes effect at once on the flag.
    void PauseMethod(const engine::Object* target, const Handler& selector);
    void UnpauseMethod(const engine::Object* target, const Handler& selector);
    void PauseAllMethodForTarget(const engine::Object* target);
    void UnpauseAllMethodForTarget(const engine::Object* target);

    // The frame's work: activate added tasks, drop removed ones (and those whose owner died), then run every
    // task with the frame's scaled or unscaled time. A handler that throws ends the run for this frame.
    void RunFrame(float deltaTime, float unscaledDeltaTime);

    const std::vector<TaskPtr>& Schedulers() const { return schedulers; }
    const std::vector<TaskPtr>& AddList() const { return addList; }
    const std::vector<TaskPtr>& RemoveList() const { return removeList; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The text form of a handler in log lines.
    static constexpr std::string_view kHandlerText = "System.Action";

private:
    void CheckThread() const;
    template <class Fn>
    void ForEachTask(Fn&& fn);
    void Remove(const TaskPtr& task);

    std::vector<TaskPtr> schedulers;
    std::vector<TaskPtr> addList;
    std::vector<TaskPtr> removeList;
    std::thread::id mainThread = std::this_thread::get_id();
};
