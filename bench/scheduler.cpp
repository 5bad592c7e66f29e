// Scheduler: the per-frame cost of 10,000 tasks (intervals from every frame to 2 s, a tenth paused, spread
// over 100 owners) driven by the frame loop headless, and the heap allocations of a steady frame, counted by
// a replaced global operator new.
//
//   molaris-bench-scheduler [benchmark flags]
//
// Last lines: scheduler_frame_us=X (mean time of the scheduler's frame run) and allocs_per_frame=N (whole
// frames, mean over the measured frames, rounded up).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "foundation/scheduler/Scheduler.h"

namespace {

constexpr int kTasks = 10000;
constexpr int kOwners = 100;
constexpr float kFrame = 1.0f / 60.0f;

class Owner : public engine::Behaviour {
public:
    std::int64_t fired = 0;
    void Fire() { ++fired; }
};

// A running engine with the scheduler full of tasks, every one activated.
struct Setup {
    engine::HeadlessRunner runner;
    Scheduler* scheduler = nullptr;
    std::vector<Owner*> owners;

    Setup() {
        scheduler = Scheduler::Instance();
        for (int i = 0; i < kOwners; ++i)
            owners.push_back(engine::GameObject::Create("Owner")->AddComponent<Owner>());
        const float intervals[] = {0.0f, 0.05f, 0.1f, 0.25f, 0.5f, 1.0f, 2.0f};
        // Distinct handlers per task: one owner's tasks differ by the lambda's identity.
        for (int i = 0; i < kTasks; ++i) {
            Owner* owner = owners[static_cast<std::size_t>(i % kOwners)];
            const float interval = intervals[static_cast<std::size_t>(i) % std::size(intervals)];
            scheduler->ScheduleMethod(owner, Scheduler::Handler([owner] { owner->Fire(); }), interval,
                                      i % 3 == 0);
        }
        runner.Step(kFrame);
        for (int i = 0; i < kTasks; i += 10)
            scheduler->Schedulers()[static_cast<std::size_t>(i)]->Paused = true;
        runner.RunFrames(10, kFrame);
    }
};

void BM_SchedulerFrame(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) setup.scheduler->RunFrame(kFrame, kFrame);
}
BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) setup.runner.Step(kFrame);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::countAllocations = false;
    engine::Log::SetEnabled(false);  // the scheduler's creation warning
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Setup setup;
    constexpr int kFrames = 600;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) setup.scheduler->RunFrame(kFrame, kFrame);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    bench::countAllocations = true;
    const std::size_t before = bench::allocations;
    setup.runner.RunFrames(kFrames, kFrame);
    const std::size_t made = bench::allocations - before;
    bench::countAllocations = false;

    std::printf("scheduler_frame_us=%.2f\n", elapsed.count() / kFrames * 1e6);
    std::printf("allocs_per_frame=%zu\n", (made + kFrames - 1) / kFrames);
    return 0;
}
