#pragma once
// Drives the engine's frame loop with no window: tests, the autoplay bot and the benchmarks step it frame by
// frame with chosen frame durations, so runs are deterministic.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr float kDefaultFrame = 1.0f / 60.0f;

    HeadlessRunner();
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    Runtime& GetRuntime() { return *runtime; }

    // Builds the first scene (start-up hooks included).
    void Start(std::string_view firstScene);
    void Step(float frameSeconds = kDefaultFrame);
    void RunFrames(int frames, float frameSeconds = kDefaultFrame);
    // Steps until the predicate holds (checked after each frame) or the frame budget is spent; returns
    // whether the predicate held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds = kDefaultFrame);

private:
    std::unique_ptr<Runtime> runtime;
};

}  // namespace engine
