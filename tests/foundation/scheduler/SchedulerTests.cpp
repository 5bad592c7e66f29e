/*
 * Runs the scheduler inside a headless engine and checks which frames its handlers fire on. A
 * scheduled task waits in AddList() until a frame moves it to Schedulers(), where it gathers time
 * and fires between Update and LateUpdate. The tests queue tasks, step the runner by chosen frame
 * lengths, then read the frame numbers that Counter recorded and the scheduler's own lists. The
 * owner passed with a task and the object bound in its handler can differ, and several tests
 * destroy one or the other to see the task go.
 */
#include "foundation/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using engine::LogType;
using Handler = Scheduler::Handler;

// An owner whose handlers record the frames they ran on.
class Counter : public engine::Behaviour {
public:
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> tocks;
    void Tick() { ticks.push_back(engine::Time::FrameCount()); }
    void Tock() { tocks.push_back(engine::Time::FrameCount()); }
    // Builds a new Handler on every call. Tests rely on two such handlers counting as the same
    // pair with the same owner, so scheduling, pausing and unscheduling can each pass a fresh one.
    Handler TickHandler() { return Handler::Bind(this, &Counter::Tick); }
    Handler TockHandler() { return Handler::Bind(this, &Counter::Tock); }
};

// The runner is a member, so it exists before SetUp asks for the scheduler instance, and each test
// gets its own runner.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leaves room for the long steps used below: a step of 2.5 s has to reach the tasks whole
        // for the expected remainders to hold.
        engine::Time::SetMaximumDeltaTime(10.0f);
        scheduler = Scheduler::Instance();
        ASSERT_NE(scheduler, nullptr);
        owner = engine::GameObject::Create("Owner")->AddComponent<Counter>();
    }

    engine::ScopedDevelopmentBuild development{true};
    engine::HeadlessRunner runner;
    Scheduler* scheduler = nullptr;
    // Not owned here. Once a test destroys its game object, the pointer must not be read again, so
    // counts are checked before that.
    Counter* owner = nullptr;
};

// Writes the frame's hooks into a journal, beside a task that does the same.
class FrameJournal : public engine::Behaviour {
public:
    std::vector<std::string> entries;
    void Update() override { entries.push_back("Update"); }
    void LateUpdate() override { entries.push_back("LateUpdate"); }
    void Task() { entries.push_back("task"); }
};

TEST_F(SchedulerTest, TasksRunBetweenUpdateAndLateUpdateOfTheSameFrame) {
    auto* journal = engine::GameObject::Create("Journal")->AddComponent<FrameJournal>();
    scheduler->ScheduleMethod(journal, Handler::Bind(journal, &FrameJournal::Task));
    // The first frame only gets the component and the task going; its entries are cleared so that
    // the comparison covers one complete frame.
    runner.Step();
    journal->entries.clear();
    runner.Step();
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"Update", "task", "LateUpdate"}));
}

// At 1/60 s a frame, 30 frames make 0.5 s. A sum of float steps can fall just short of that, which
// moves the firing to frame 31. Running 40 frames leaves at least nine more in which a second
// firing would show.
TEST_F(SchedulerTest, AHalfSecondOneShotAtSixtyFramesASecondFiresOnceOnFrameThirtyOrThirtyOne) {
    auto task = scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.5f, false);
    EXPECT_EQ(scheduler->AddList().size(), 1u);

    runner.RunFrames(40);

    ASSERT_EQ(owner->ticks.size(), 1u);
    EXPECT_GE(owner->ticks[0], 30);
    EXPECT_LE(owner->ticks[0], 31);
    EXPECT_TRUE(scheduler->Schedulers().empty());
    EXPECT_TRUE(scheduler->RemoveList().empty());
}

TEST_F(SchedulerTest, ALongFrameFiresOnceAndTheRemainderFiresOnTheNextFrame) {
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 1.0f, false);
    runner.Step(0.0f);  // activated
    runner.Step(2.5f);
    ASSERT_EQ(owner->ticks.size(), 1u);
    EXPECT_FLOAT_EQ(scheduler->Schedulers().at(0)->Elapsed, 1.5f);

    runner.Step(0.01f);
    EXPECT_EQ(owner->ticks.size(), 2u);
    EXPECT_NEAR(scheduler->Schedulers().at(0)->Elapsed, 0.51f, 1e-5f);
}

TEST_F(SchedulerTest, SchedulingAPairAgainChangesItsTaskAndLogsOnce) {
    // Capturing starts before the first call, so the single expected entry also proves that
    // creating the task logs nothing.
    engine::ScopedLogCapture log;
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 1.0f, true);
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 3.0f, false);

    ASSERT_EQ(scheduler->AddList().size(), 1u);
    const auto& task = *scheduler->AddList()[0];
    EXPECT_FLOAT_EQ(task.Interval, 3.0f);
    EXPECT_TRUE(task.IsNeedUnscaledDeltaTime);  // the first call's flag stays
    const std::vector<engine::ScopedLogCapture::Entry> expected = {
        {LogType::Log, "Scheduler: update interval for method System.Action from: 1 to: 3"}};
    EXPECT_EQ(log.Entries(), expected);
}

// Unlike ScheduleMethod, CallMethodWithDelay doesn't merge with a waiting task of the same pair. A
// delay of 0.1 s is about 6 frames, so 10 are enough for both.
TEST_F(SchedulerTest, DelayedCallsOfTheSamePairAreSeparateTasksThatBothFire) {
    scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.1f, false);
    scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.1f, false);
    EXPECT_EQ(scheduler->AddList().size(), 2u);
    runner.RunFrames(10);
    EXPECT_EQ(owner->ticks.size(), 2u);
}

TEST_F(SchedulerTest, APausedTaskKeepsItsRemainingTime) {
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 1.0f, false);
    runner.Step(0.0f);
    runner.Step(0.6f);
    scheduler->PauseMethod(owner, owner->TickHandler());
    // These 20 frames add up to 10 s, ten times the interval, and none of it may count: 0.6 s stay
    // elapsed and 0.4 s remain.
    runner.RunFrames(20, 0.5f);
    EXPECT_TRUE(owner->ticks.empty());
    EXPECT_NEAR(scheduler->Schedulers().at(0)->GetRemainingTime(), 0.4f, 1e-5f);

    // Pausing named the pair, while this resumes by owner alone. Then 0.6 + 0.3 = 0.9 is still
    // short of 1.0, and another 0.2 passes it.
    scheduler->UnpauseAllMethodForTarget(owner);
    runner.Step(0.3f);
    EXPECT_TRUE(owner->ticks.empty());
    runner.Step(0.2f);
    EXPECT_EQ(owner->ticks.size(), 1u);
}

TEST_F(SchedulerTest, UnscaledTasksKeepFiringWhileTimeStandsStill) {
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 0.1f, true);
    scheduler->ScheduleMethod(owner, owner->TockHandler(), 0.1f, false);
    engine::Time::SetTimeScale(0.0f);
    // 30 frames are about 0.5 s of unscaled time, or some five intervals of 0.1 s; asking for four
    // allows for rounding. The scaled task gains nothing at all.
    runner.RunFrames(30);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_GE(owner->ticks.size(), 4u);
    EXPECT_TRUE(owner->tocks.empty());
}

TEST_F(SchedulerTest, ATaskWhoseOwnerWasDestroyedNeverFiresAndIsDropped) {
    scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.5f, false);
    scheduler->ScheduleMethod(owner, owner->TockHandler());
    runner.Step();
    EXPECT_EQ(owner->tocks.size(), 1u);
    // The half-second call is still waiting at this point, so the destroyed owner leaves behind
    // both a task that has fired and one that has not.
    engine::Destroy(owner->GetGameObject());
    runner.RunFrames(40);  // would run into the destroyed owner if it were not checked
    EXPECT_TRUE(scheduler->Schedulers().empty());
}

TEST_F(SchedulerTest, ATaskWhoseHandlersObjectWasDestroyedNeverCallsIntoItWhileItsOwnerLivesOn) {
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Counter>();
    scheduler->ScheduleMethod(owner, listener->TickHandler());
    // Still waiting when the listener is destroyed, while the task above has already fired once,
    // so both states are covered.
    scheduler->CallMethodWithDelay(owner, listener->TockHandler(), 0.1f, false);
    scheduler->ScheduleMethod(owner, owner->TickHandler());
    runner.Step();
    ASSERT_EQ(listener->ticks.size(), 1u);
    engine::DestroyImmediate(listener->GetGameObject());
    runner.RunFrames(10);  // the listener's memory is gone: a call into it would be a use after free
    ASSERT_EQ(scheduler->Schedulers().size(), 1u) << "only the owner's own task is left";
    // One tick from the single step and ten from the frames after the listener's end: dropping its
    // tasks doesn't cost the owner's task a turn.
    EXPECT_EQ(owner->ticks.size(), 11u);

    // The same with the owner gone as well, destroyed at the end of the frame.
    auto* other = engine::GameObject::Create("Other")->AddComponent<Counter>();
    // The roles are swapped: the task belongs to `other`, but its handler calls into `owner`.
    // Destroying `owner` must end this task and also the tick task it owned itself, which leaves
    // none.
    scheduler->ScheduleMethod(other, owner->TockHandler());
    runner.Step();
    ASSERT_EQ(owner->tocks.size(), 1u);
    engine::Destroy(owner->GetGameObject());
    runner.RunFrames(5);
    EXPECT_EQ(scheduler->Schedulers().size(), 0u);
}

// A null owner is not treated like a destroyed one: the task is accepted and kept in the list, but
// its handler is not called.
TEST_F(SchedulerTest, ATaskWithoutOwnerStaysAndNeverFires) {
    int calls = 0;
    scheduler->ScheduleMethod(nullptr, Handler([&calls] { ++calls; }));
    runner.RunFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scheduler->Schedulers().size(), 1u);
}

TEST_F(SchedulerTest, SchedulingAPairUnscheduledThisFrameMakesANewTaskInsteadOfLosingTheRequest) {
    scheduler->ScheduleMethod(owner, owner->TickHandler());
    runner.Step();
    ASSERT_EQ(owner->ticks.size(), 1u);

    // The old task is on its way out when the pair is scheduled again. If the request only updated
    // that task, it would vanish with it; a new task gives 1 + 3 = 4 ticks and leaves one entry.
    scheduler->UnscheduleMethod(owner, owner->TickHandler());
    scheduler->ScheduleMethod(owner, owner->TickHandler(), 0.0f, false);
    runner.RunFrames(3);
    EXPECT_EQ(owner->ticks.size(), 4u);
    EXPECT_EQ(scheduler->Schedulers().size(), 1u);
}

TEST_F(SchedulerTest, AOneShotWhoseHandlerSchedulesItsPairAgainStartsARepeatingTask) {
    int calls = 0;
    // Declared before it is assigned because the lambda hands `again` itself to the scheduler,
    // which makes the new task's pair the same as the one-shot's.
    Handler again;
    again = Handler([&] {
        ++calls;
        if (calls == 1) scheduler->ScheduleMethod(owner, again, 0.0f, false);
    });
    scheduler->CallMethodWithDelay(owner, again, 0.0f, false);
    runner.RunFrames(4);
    // Frame 1: the one-shot fires; frames 2 to 4: the repeating task made by its handler.
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, UnschedulingByOwnerRemovesEveryTaskOfThatOwnerOnly) {
    Counter* other = engine::GameObject::Create("Other")->AddComponent<Counter>();
    scheduler->ScheduleMethod(owner, owner->TickHandler());
    scheduler->ScheduleMethod(owner, owner->TockHandler());
    scheduler->ScheduleMethod(other, other->TickHandler());
    runner.Step();
    scheduler->UnscheduleAllMethodForTarget(owner);
    runner.RunFrames(2);
    EXPECT_EQ(owner->ticks.size(), 1u);
    EXPECT_EQ(owner->tocks.size(), 1u);
    EXPECT_EQ(other->ticks.size(), 3u);
}

TEST_F(SchedulerTest, AFailingHandlerEndsTheFramesRunAndTheNextFrameRunsAgain) {
    engine::ScopedLogCapture log;
    int failures = 0;
    // Scheduled first, so it throws before the tick task gets its turn, in both frames. The
    // failing task stays scheduled, hence two failures and two logged exceptions.
    scheduler->ScheduleMethod(owner, Handler([&failures] {
                                  ++failures;
                                  throw std::runtime_error("handler failed");
                              }));
    scheduler->ScheduleMethod(owner, owner->TickHandler());
    runner.RunFrames(2);
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(owner->ticks.empty());
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
}

TEST_F(SchedulerTest, AnotherThreadIsRefusedAndReachesTheSchedulerThroughTheMainThreadQueue) {
    bool refused = false;
    bool posted = false;
    std::thread worker([&] {
        try {
            scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.0f, false);
        } catch (const engine::InvalidOperationException&) {
            refused = true;
        }
        posted = runner.GetRuntime().MainThread()->Post(
            [this] { scheduler->CallMethodWithDelay(owner, owner->TickHandler(), 0.0f, false); });
    });
    // Joining makes the worker's writes to the two plain bools visible here before they are read.
    worker.join();
    EXPECT_TRUE(refused);
    ASSERT_TRUE(posted);
    // The refused call left nothing behind, and the posted one waits for a frame to run it.
    EXPECT_TRUE(scheduler->AddList().empty());

    runner.RunFrames(2);
    // Posted work runs before the scheduler's point of the same frame, so the task fires in that frame.
    EXPECT_EQ(owner->ticks, std::vector<std::int64_t>{1});
}

}  // namespace
