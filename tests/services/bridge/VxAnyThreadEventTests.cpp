// The any-thread event: order and re-subscription, removal before and during a raise (also from the
// handler itself and from another thread, which waits for the running call), raises from several threads
// while handlers come and go.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "services/bridge/VxAnyThreadEvent.h"

namespace {

using namespace std::chrono_literals;

TEST(VxAnyThreadEventTest, HandlersRunInOrderAndARemovedOneIsNotCalledUntilItSubscribesAgain) {
    VxAnyThreadEvent<int> event;
    std::vector<int> seen;
    auto first = event.Subscribe([&](int v) { seen.push_back(v); });
    bool wasEmpty = true;
    event.Subscribe([&](int v) { seen.push_back(-v); }, &wasEmpty);
    EXPECT_FALSE(wasEmpty);
    event.Raise(1);
    event.Unsubscribe(first);
    event.Unsubscribe(first);  // a second removal does nothing
    event.Raise(2);
    event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, -2, -3, 30}));

    event.Clear();
    EXPECT_TRUE(event.Empty());
    event.Subscribe([](int) {}, &wasEmpty);
    EXPECT_TRUE(wasEmpty);
}

TEST(VxAnyThreadEventTest, AConnectionRemovesItsHandlerAndOutlivesTheEvent) {
    engine::Connection kept;
    int calls = 0;
    {
        VxAnyThreadEvent<> event;
        engine::ScopedConnection scoped = event.Add([&] { ++calls; });
        kept = event.Add([&] { calls += 10; });
        EXPECT_TRUE(kept.Connected());
        scoped.Disconnect();
        event.Raise();
        kept.Disconnect();
        event.Raise();
        kept = event.Add([] {});
    }
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect();  // the event is gone: nothing happens
}

TEST(VxAnyThreadEventTest, AHandlerRemovedDuringARaiseIsNotCalledIfNotYetReached) {
    VxAnyThreadEvent<> event;
    std::vector<char> seen;
    std::uint64_t second = 0;
    std::uint64_t first = event.Subscribe([&] {
        seen.push_back('a');
        event.Unsubscribe(first);                       // itself: returns at once, the call goes on
        event.Unsubscribe(second);                      // not reached yet: skipped by this raise
        event.Subscribe([&] { seen.push_back('c'); });  // added during the raise: from the next one
        seen.push_back('A');
    });
    second = event.Subscribe([&] { seen.push_back('b'); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'A'}));
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'A', 'c'}));
}

TEST(VxAnyThreadEventTest, RemovalFromAnotherThreadWaitsForTheRunningCall) {
    VxAnyThreadEvent<> event;
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<bool> finished = false;
    auto id = event.Subscribe([&] {
        entered.set_value();
        release.get_future().wait();
        finished = true;
    });
    std::thread raiser([&] { event.Raise(); });
    entered.get_future().wait();
    auto removal = std::async(std::launch::async, [&] {
        event.Unsubscribe(id);
        return finished.load();
    });
    // The removal is still waiting while the handler runs.
    EXPECT_EQ(removal.wait_for(50ms), std::future_status::timeout);
    release.set_value();
    EXPECT_TRUE(removal.get());
    raiser.join();
}

TEST(VxAnyThreadEventTest, AHandlerMayDestroyTheEventThatCallsIt) {
    auto event = std::make_unique<VxAnyThreadEvent<>>();
    int calls = 0;
    event->Subscribe([&] {
        ++calls;
        event.reset();
    });
    event->Subscribe([&] { ++calls; });  // removed with the event before it is reached
    auto* raw = event.get();
    raw->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
}

TEST(VxAnyThreadEventTest, AThrowingHandlerEndsTheRaiseAndLeavesTheEventUsable) {
    VxAnyThreadEvent<> event;
    int after = 0;
    auto thrower = event.Subscribe([] { throw std::runtime_error("handler"); });
    event.Subscribe([&] { ++after; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(after, 0);
    event.Unsubscribe(thrower);  // its call has ended: this does not wait
    event.Raise();
    EXPECT_EQ(after, 1);
}

TEST(VxAnyThreadEventTest, RaisesFromSeveralThreadsWhileHandlersComeAndGo) {
    VxAnyThreadEvent<int> event;
    std::atomic<long> steadyTotal = 0;
    event.Subscribe([&](int v) { steadyTotal += v; });
    constexpr int Raisers = 4;
    constexpr int RaisesEach = 500;
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    for (int r = 0; r < Raisers; ++r) {
        threads.emplace_back([&] {
            for (int i = 0; i < RaisesEach; ++i) event.Raise(1);
        });
    }
    // Each short-lived handler's state lives on the churning thread's stack: removal waiting for its calls
    // is what keeps that safe.
    std::thread churn([&] {
        while (!stop) {
            std::atomic<int> local = 0;
            auto id = event.Subscribe([&local](int v) { local += v; });
            std::this_thread::yield();
            event.Unsubscribe(id);
        }
    });
    for (auto& t : threads) t.join();
    stop = true;
    churn.join();
    EXPECT_EQ(steadyTotal.load(), Raisers * RaisesEach);
}

}  // namespace
