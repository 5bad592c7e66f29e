/*
 * Checks a queue that takes work from any thread and runs it on the thread that drains it. Posted
 * items wait until Drain, which runs those already waiting and returns how many it ran; work
 * posted meanwhile stays for the next call. The cases cover order under load, throwing items,
 * shutdown in the middle of a drain, and a drain from the wrong thread. The last one checks the
 * frame loop, which drains the queue once per step and drops what is left when the runtime ends.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(MainThreadQueue, WorkPostedFromEightThreadsRunsExactlyOnceInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kItems = 2000;
    MainThreadQueue queue;
    // Written only by the drained items, which all run on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing it; the rest is
        // shared by reference.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                EXPECT_TRUE(queue.Post([&seen, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); }));
            }
            finishedThreads.fetch_add(1);
        });
    }
    std::size_t ran = 0;
    while (finishedThreads.load() < kThreads) ran += queue.Drain();
    for (auto& thread : threads) thread.join();
    // Items may have been posted between the last drain in the loop and the last thread's finish,
    // so one more drain is needed to reach 8 * 2000 = 16000.
    ran += queue.Drain();

    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kItems));
    for (int t = 0; t < kThreads; ++t) {
        const auto& items = seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(items.size(), static_cast<std::size_t>(kItems)) << "thread " << t;
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(items[static_cast<std::size_t>(i)], i) << "thread " << t;
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNextOne) {
    MainThreadQueue queue;
    std::vector<int> order;
    // Posts 3 while 1 is running. Since 2 was already waiting, the first drain runs 1 and 2 and
    // leaves 3 pending.
    ASSERT_TRUE(queue.Post([&] {
        order.push_back(1);
        EXPECT_TRUE(queue.Post([&] { order.push_back(3); }));
        EXPECT_EQ(queue.Drain(), 0u);  // a nested drain runs nothing
    }));
    ASSERT_TRUE(queue.Post([&] { order.push_back(2); }));

    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, AnItemThatThrowsIsLoggedAndTheRestStillRun) {
    MainThreadQueue queue;
    ScopedLogCapture log;
    int ran = 0;
    ASSERT_TRUE(queue.Post([] { throw std::runtime_error("decoder failed"); }));
    ASSERT_TRUE(queue.Post([&] { ++ran; }));
    // An int carries no message, so this one is logged with a fixed text instead.
    ASSERT_TRUE(queue.Post([] { throw 7; }));
    ASSERT_TRUE(queue.Post([&] { ++ran; }));

    // Items that throw count as run, so the result is 4 although only two raised the counter.
    EXPECT_EQ(queue.Drain(), 4u);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.Contains(LogType::Exception, "decoder failed"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Unknown exception in work posted to the main thread"));
}

TEST(MainThreadQueue, NothingRunsAfterShutdownAndLaterPostsAreRefused) {
    MainThreadQueue queue;
    int ran = 0;
    ASSERT_TRUE(queue.Post([&] { ++ran; }));
    ASSERT_TRUE(queue.Post([&] { queue.Shutdown(); }));
    ASSERT_TRUE(queue.Post([&] { ++ran; }));  // taken, but its drain ends before it
    // Counts the first item and the one that shut the queue down; the third is dropped without
    // running.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, 1);

    EXPECT_TRUE(queue.IsShutDown());
    EXPECT_FALSE(queue.Post([&] { ++ran; }));
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(queue.Post(nullptr));
}

TEST(MainThreadQueue, DrainingFromAnotherThreadIsRefused) {
    MainThreadQueue queue;
    int ran = 0;
    ASSERT_TRUE(queue.Post([&] { ++ran; }));
    bool refused = false;
    std::thread other([&] {
        // Caught inside the thread, because an exception leaving a std::thread would end the whole
        // program.
        try {
            queue.Drain();
        } catch (const InvalidOperationException&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(ran, 0);
    // The refused drain took nothing out, so the item is still waiting.
    EXPECT_EQ(queue.Pending(), 1u);
}

TEST(MainThreadQueue, TheRuntimeDrainsItEachFrameAndDropsWhatIsLeftWhenItEnds) {
    auto runner = std::make_unique<HeadlessRunner>();
    // Shared ownership keeps the queue usable after the runner is gone, which the late post below
    // depends on.
    const std::shared_ptr<MainThreadQueue> queue = runner->GetRuntime().MainThread();
    std::vector<std::int64_t> ranOnFrames;
    std::thread poster([&] { EXPECT_TRUE(queue->Post([&] { ranOnFrames.push_back(Time::FrameCount()); })); });
    poster.join();
    EXPECT_TRUE(ranOnFrames.empty());  // nothing runs outside the frame
    runner->Step();
    runner->Step();
    // The item ran in the first step only; the second step found the queue empty.
    EXPECT_EQ(ranOnFrames, (std::vector<std::int64_t>{1}));

    // Work still pending when the runtime ends is destroyed, not run; posts after it are refused.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool ranLate = false;
    // The closure takes over the only strong reference, so the weak pointer expires exactly when
    // the item itself is destroyed.
    ASSERT_TRUE(queue->Post([&ranLate, keep = std::move(alive)] { ranLate = true; }));
    runner.reset();
    EXPECT_FALSE(ranLate);
    EXPECT_TRUE(watch.expired());
    std::thread late([&] { EXPECT_FALSE(queue->Post([&] { ranLate = true; })); });
    late.join();
    EXPECT_FALSE(ranLate);
}

}  // namespace
}  // namespace engine
