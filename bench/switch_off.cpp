// Switching behaviours off while they still wait for their Start: N behaviours made in one frame and all
// switched off before the frame starts them (a level torn down the frame it was built). The cost should grow
// in proportion to N; Google Benchmark reports the fitted complexity (expected: N).
//
//   molaris-bench-switch_off [benchmark flags]
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"

namespace {

class Waiting : public engine::Behaviour {
public:
    void Start() override {}
};

void BM_SwitchOffQueuedBehaviours(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::HeadlessRunner runner;
    std::vector<Waiting*> behaviours;
    behaviours.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        behaviours.clear();
        engine::GameObject* root = engine::GameObject::Create("Root");
        for (std::size_t i = 0; i < count; ++i) behaviours.push_back(root->AddComponent<Waiting>());
        state.ResumeTiming();
        for (Waiting* b : behaviours) b->SetEnabled(false);
        state.PauseTiming();
        engine::DestroyImmediate(root);
        runner.Step();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SwitchOffQueuedBehaviours)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity();

}  // namespace

BENCHMARK_MAIN();
