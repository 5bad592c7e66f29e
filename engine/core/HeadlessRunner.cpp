/*
 * Forwards start-up and frame steps to the one Runtime it owns, and adds loops that step a fixed
 * number of frames or until a predicate holds.
 */
#include "engine/core/HeadlessRunner.h"

namespace engine {

HeadlessRunner::HeadlessRunner() : runtime(std::make_unique<Runtime>()) {}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::Start(std::string_view firstScene) {
    runtime->Start(firstScene);
}

void HeadlessRunner::Step(float frameSeconds) {
    runtime->Step(frameSeconds);
}

void HeadlessRunner::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) runtime->Step(frameSeconds);
}

// Tests before each step and once after the last, so maxFrames 2 allows two steps and three tests.
bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames, float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runtime->Step(frameSeconds);
    }
    return done();
}

}  // namespace engine
