/*
 * Starts seven routines on a headless runner, stops one, and checks through RunningCount that
 * finished and stopped routines both leave the running list. Completion callbacks write into the
 * locals finished and steps, which show afterwards which routines completed and in what order. The
 * count is read before any frame has run, so it covers started routines that have not finished
 * yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Routine.h"
#include "engine/resources/FileFetch.h"
#include "foundation/assets/AsyncOperationExtension.h"

namespace {

engine::Routine TwoFrames(std::vector<int>& steps) {
    steps.push_back(1);
    co_await engine::NextFrame();
    steps.push_back(2);
}

TEST(AsyncOperationExtensionTest, FinishedWorkLeavesTheListAndStoppedWorkNeverFinishes) {
    engine::HeadlessRunner runner;
    std::vector<int> steps;
    int finished = 0;
    for (int i = 0; i < 5; ++i) {
        AsyncOperationExtension::StartRoutine(engine::FileFetch::Get("file:///nonexistent/molaris"),
                                              [&] { ++finished; });
    }
    AsyncOperationExtension::StartRoutine(TwoFrames(steps), [&] { steps.push_back(3); });
    // The stopped fetch would add 100, so the later check for exactly 5 also proves that its
    // callback did not run.
    const engine::RoutineId stopped = AsyncOperationExtension::StartRoutine(
        engine::FileFetch::Get("file:///nonexistent/other"), [&] { finished += 100; });
    EXPECT_EQ(AsyncOperationExtension::RunningCount(), 7u);
    AsyncOperationExtension::StopRoutine(stopped);
    EXPECT_EQ(AsyncOperationExtension::RunningCount(), 6u);

    runner.RunFrames(3);
    EXPECT_EQ(finished, 5);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(AsyncOperationExtension::RunningCount(), 0u);
}

}  // namespace
