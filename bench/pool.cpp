// Object pool: taking a copy of a template from its pool and giving it back, against making the same copy
// with Instantiate and destroying it. The template is a small hierarchy (a root and four children, each with
// a behaviour), run headless.
//
//   molaris-bench-pool [benchmark flags]
//
// Last line: pool_speedup=X (Instantiate/Destroy time over pool pop/push time, goal at least 10).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "foundation/pool/ObjectPoolHelper.h"

namespace {

class Spin : public engine::Behaviour {
public:
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

std::shared_ptr<engine::Prefab> MakeTemplate() {
    auto prefab = engine::Prefab::Create("Coin");
    prefab->Root()->AddComponent<Spin>();
    for (int i = 0; i < 4; ++i) prefab->CreateChild("Part", prefab->Root())->AddComponent<Spin>();
    return prefab;
}

// Rounds between two frames (each frame releases what was destroyed and starts what was made).
constexpr int kRoundsPerFrame = 64;

void PoolRound(engine::GameObject* original) {
    engine::GameObject* copy = ObjectPoolHelper::Clone(original, true);
    benchmark::DoNotOptimize(copy);
    ObjectPoolHelper::ReturnToPool(copy);
}

void InstantiateRound(engine::GameObject* original) {
    engine::GameObject* copy = engine::Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    engine::DestroyImmediate(copy);
}

// One copy made, started in a frame and parked, as a pool is after its first use.
void WarmUp(engine::HeadlessRunner& runner, engine::GameObject* original) {
    engine::GameObject* copy = ObjectPoolHelper::Clone(original, true);
    runner.Step();
    ObjectPoolHelper::ReturnToPool(copy);
}

void BM_PoolPopPush(benchmark::State& state) {
    engine::HeadlessRunner runner;
    auto prefab = MakeTemplate();
    WarmUp(runner, prefab->Root());
    int rounds = 0;
    for (auto _ : state) {
        PoolRound(prefab->Root());
        if (++rounds % kRoundsPerFrame == 0) runner.Step();
    }
}
BENCHMARK(BM_PoolPopPush);

void BM_InstantiateDestroy(benchmark::State& state) {
    engine::HeadlessRunner runner;
    auto prefab = MakeTemplate();
    int rounds = 0;
    for (auto _ : state) {
        InstantiateRound(prefab->Root());
        // Destroyed objects are released at the end of a frame.
        if (++rounds % kRoundsPerFrame == 0) runner.Step();
    }
}
BENCHMARK(BM_InstantiateDestroy);

// The floor under a pool's round: switching the same copy off and on again, as parking and taking do.
void BM_DeactivateActivate(benchmark::State& state) {
    engine::HeadlessRunner runner;
    auto prefab = MakeTemplate();
    engine::GameObject* copy = engine::Instantiate(*prefab->Root());
    runner.Step();
    for (auto _ : state) {
        copy->SetActive(false);
        copy->SetActive(true);
    }
}
BENCHMARK(BM_DeactivateActivate);

// Seconds per round of `round`, over `rounds` rounds (a frame every kRoundsPerFrame rounds).
template <class Round>
double SecondsPerRound(Round round, int rounds) {
    engine::HeadlessRunner runner;
    auto prefab = MakeTemplate();
    WarmUp(runner, prefab->Root());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= rounds; ++i) {
        round(prefab->Root());
        if (i % kRoundsPerFrame == 0) runner.Step();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEnabled(false);  // the pool manager's creation warnings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int rounds = 20000;
    const double pool = SecondsPerRound(PoolRound, rounds);
    const double plain = SecondsPerRound(InstantiateRound, rounds);
    std::printf("pool_round_us=%.3f instantiate_round_us=%.3f\n", pool * 1e6, plain * 1e6);
    std::printf("pool_speedup=%.1f\n", plain / pool);
    return 0;
}
