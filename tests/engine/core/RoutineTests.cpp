/*
 * Checks how coroutine-based routines are started, resumed, nested, stopped and destroyed along
 * with the behaviour that owns them. Routines write to the shared Journal as they pass their
 * waits, next to the "update" line the owner writes each frame, so the order of lines shows when a
 * routine was resumed. StartRoutine runs the body up to its first wait, and later progress comes
 * from stepping the fixture's runner. The last tests look at the pool of routine records that the
 * runtime keeps ready and reuses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Sets a flag when the routine frame that holds it is destroyed.
struct FrameGuard {
    // Shared with the test, so the flag can still be read once the routine frame and its owner are
    // gone.
    std::shared_ptr<bool> destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// Owns every routine in these tests. The value field works in both directions: the guarded routine
// counts its resumptions in it, and the predicate routine waits for the test to raise it.
class Runner : public Behaviour {
public:
    int value = 0;

    Routine Steps() {
        Journal().push_back("step0");
        co_await NextFrame();
        Journal().push_back("step1");
        co_await NextFrame();
        Journal().push_back("step2");
    }

    Routine Scaled(float seconds) {
        co_await WaitForSeconds(seconds);
        Journal().push_back("scaled");
    }

    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Journal().push_back("real");
    }

    Routine Child() {
        Journal().push_back("child-begin");
        co_await NextFrame();
        Journal().push_back("child-end");
    }

    Routine Parent() {
        Journal().push_back("parent-begin");
        co_await Child();
        Journal().push_back("parent-end");
    }

    // Waits before throwing, so the exception arises while the frame loop resumes the routine and
    // not inside StartRoutine.
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }

    Routine CatchesChild() {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            Journal().push_back(std::string("caught:") + e.what());
        }
    }

    Routine Guarded(std::shared_ptr<bool> destroyed) {
        // The guard lives in the coroutine frame and the loop never ends, so its destructor runs
        // only when the frame is destroyed from outside.
        FrameGuard guard{destroyed};
        while (true) {
            co_await NextFrame();
            ++value;  // touching the owner: must never happen after it is gone
        }
    }

    Routine KillsOwner() {
        co_await NextFrame();
        DestroyImmediate(GetGameObject());
        // Still reached: destroying the owner does not cut off the code that is running, only the
        // resumption after the next wait.
        Journal().push_back("after-kill");
        co_await NextFrame();
        Journal().push_back("never");
    }

    Routine EndOfFrameAndPredicate() {
        co_await WaitForEndOfFrame();
        Journal().push_back("eof");
        // The predicate captures this, so it may only be evaluated while the owner exists.
        co_await WaitUntil([this] { return value >= 3; });
        Journal().push_back("until");
    }

    void Update() override { Journal().push_back("update"); }
};

class Routines : public CoreTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("R")->AddComponent<Runner>(); }
};

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOncePerFrameAfterUpdate) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Steps());
    EXPECT_THAT(Journal(), ElementsAre("step0"));
    runner.Step();
    runner.Step();
    runner.Step();
    // The first frame gives update and step1, the second update and step2. By the third the
    // routine has ended and only update is left.
    EXPECT_THAT(Journal(), ElementsAre("step0", "update", "step1", "update", "step2", "update"));
}

TEST_F(Routines, ScaledWaitStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Scaled(0.1f));
    r->StartRoutine(r->Real(0.1f));
    Time::SetTimeScale(0.0f);
    // 30 * 0.02 = 0.6 s of real time, well past 0.1 s, while scaled time does not move at all.
    runner.RunFrames(30, 0.02f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "scaled"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "real"), 1);
    Time::SetTimeScale(1.0f);
    runner.RunFrames(4, 0.02f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "scaled"), 0) << "0.08 s is not yet 0.1 s";
    // Six frames at normal scale make 0.12 s, past the 0.1 s wait.
    runner.RunFrames(2, 0.02f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "scaled"), 1);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeItsCallerGoesOn) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    runner.Step();
    // The lines child-end and parent-end fall in the same frame: the caller resumes as soon as the
    // nested routine ends, without losing a frame.
    EXPECT_THAT(Journal(), ElementsAre("parent-begin", "child-begin", "update", "child-end", "parent-end"));
}

TEST_F(Routines, FailureInANestedRoutineReachesItsCallerAndAnUncaughtOneIsLogged) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->CatchesChild());
    runner.Step();
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "caught:routine failed"), Journal().end());

    // Created only now, so it sees the log of the second half alone.
    ScopedLogCapture capture;
    r->StartRoutine(r->Failing());
    runner.Step();
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine failed"));
}

TEST_F(Routines, DestroyingOrDisablingTheOwnerDestroysTheRoutineFrames) {
    // The three ways an owner can stop running: deferred destruction, immediate destruction, and
    // being disabled.
    for (int mode = 0; mode < 3; ++mode) {
        Runner* r = MakeRunner();
        auto destroyed = std::make_shared<bool>(false);
        r->StartRoutine(r->Guarded(destroyed));
        runner.Step();
        EXPECT_EQ(r->value, 1);
        EXPECT_FALSE(*destroyed);
        if (mode == 0) {
            Destroy(r->GetGameObject());
            runner.Step();  // the routine still runs this frame, then the owner goes
        } else if (mode == 1) {
            // No Step follows here, so the routine frame must already be gone when this call
            // returns.
            DestroyImmediate(r->GetGameObject());
        } else {
            r->SetEnabled(false);
            const int before = r->value;
            runner.RunFrames(3);
            EXPECT_EQ(r->value, before) << "a disabled owner's routine does not resume";
        }
        // In the last mode the owner is still alive, which shows that disabling ends a routine for
        // good and does not merely pause it.
        EXPECT_TRUE(*destroyed) << "mode " << mode;
        runner.RunFrames(3);  // under ASan: nothing resumes into freed memory
    }
}

TEST_F(Routines, ARoutineMayDestroyItsOwnOwner) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->KillsOwner());
    runner.RunFrames(3);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "after-kill"), Journal().end());
    EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "never"), Journal().end());
}

TEST_F(Routines, EndOfFrameAndPredicateWaits) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->EndOfFrameAndPredicate());
    runner.Step();
    EXPECT_THAT(Journal(), ElementsAre("update", "eof"));
    runner.RunFrames(3);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "until"), 0);
    r->value = 3;
    // The condition is checked again in the frame after the value changed, with no other signal
    // needed.
    runner.Step();
    EXPECT_EQ(Journal().back(), "until");
}

TEST_F(Routines, StopByIdAndRefusedOnAnInactiveOwner) {
    Runner* r = MakeRunner();
    RoutineId id = r->StartRoutine(r->Steps());
    r->StopRoutine(id);
    runner.RunFrames(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "step1"), 0);

    ScopedLogCapture capture;
    r->GetGameObject()->SetActive(false);
    // A refused start returns an id that tests as false and writes one log entry.
    EXPECT_FALSE(r->StartRoutine(r->Steps()));
    EXPECT_EQ(capture.Entries().size(), 1u);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(Routines, ExpectedTransientsKeepRoutineRecordsReadyAndFinishedRoutinesHandThemBack) {
    Runtime& runtime = Runtime::Current();
    const std::size_t before = runtime.SpareRoutineRecords();
    runtime.ExpectTransients(3);
    EXPECT_EQ(runtime.ExpectedTransients(), 3u);
    EXPECT_GE(runtime.SpareRoutineRecords(), 3u);
    // Measured again because the pool may hold more than the three asked for.
    const std::size_t ready = runtime.SpareRoutineRecords();

    // Started routines take records from the spares; once they end their records come back.
    Runner* r = MakeRunner();
    r->StartRoutine(r->Steps());
    r->StartRoutine(r->Steps());
    EXPECT_EQ(runtime.SpareRoutineRecords(), ready - 2);
    // Steps has two waits and so ends in the second frame. The third is to spare.
    runner.RunFrames(3);
    EXPECT_EQ(runtime.SpareRoutineRecords(), ready);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "step2"), 2) << "the routines ran to their end";

    // Counting down never goes below zero.
    runtime.ExpectTransients(-5);
    EXPECT_EQ(runtime.ExpectedTransients(), 0u);
    EXPECT_GE(runtime.SpareRoutineRecords(), before);
}

TEST_F(Routines, ARecordReusedFromTheSparesStartsAfresh) {
    Runtime& runtime = Runtime::Current();
    runtime.ExpectTransients(1);
    Runner* r = MakeRunner();
    // A routine that is stopped leaves its record cancelled; the next routine on that record must run.
    const RoutineId first = r->StartRoutine(r->Steps());
    r->StopRoutine(first);
    runner.Step();
    const RoutineId second = r->StartRoutine(r->Scaled(0.05f));
    // The ids differ even if the record is the same one, so an old id cannot stand for the newer
    // routine.
    EXPECT_NE(second, first);
    // 5 * 0.02 = 0.1 s, past the 0.05 s wait. A cancelled mark left on the record would keep
    // "scaled" from appearing.
    runner.RunFrames(5, 0.02f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "scaled"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "step1"), 0);
}

}  // namespace
}  // namespace engine::testing
