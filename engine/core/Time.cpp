/*
 * Gives access to the frame times held in the current Runtime's TimeState. Each call looks the
 * state up again through Clock(), so nothing is cached here and the values follow whichever
 * Runtime is current. The setters check their argument, then write it to that state without
 * recomputing deltas already stored.
 */
#include "engine/core/Time.h"

#include "engine/base/Exceptions.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& Clock() {
    return Runtime::Current().Clock();
}
}  // namespace

float Time::DeltaTime() {
    return Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Clock().timeScale;
}

void Time::SetTimeScale(float value) {
    // The negated comparison also refuses NaN, which value < 0.0f would let through. Zero is
    // accepted.
    if (!(value >= 0.0f)) throw ArgumentException("The time scale cannot be negative", "value");
    Clock().timeScale = value;
}

float Time::FixedDeltaTime() {
    return Clock().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float value) {
    if (!(value > 0.0f)) throw ArgumentException("The fixed time step must be positive", "value");
    Clock().fixedDeltaTime = value;
}

float Time::MaximumDeltaTime() {
    return Clock().maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float value) {
    if (!(value > 0.0f)) throw ArgumentException("The maximum delta time must be positive", "value");
    Clock().maximumDeltaTime = value;
}

float Time::GetTime() {
    // Narrowing costs precision as time grows: near 100000 seconds neighbouring floats are about
    // 0.008 apart. TimeAsDouble keeps the full value.
    return static_cast<float>(Clock().time);
}
double Time::TimeAsDouble() {
    return Clock().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::FixedTime() {
    return static_cast<float>(Clock().fixedTime);
}
float Time::RealtimeSinceStartup() {
    return static_cast<float>(Clock().realtimeSinceStartup);
}
double Time::RealtimeSinceStartupAsDouble() {
    return Clock().realtimeSinceStartup;
}
std::int64_t Time::FrameCount() {
    return Clock().frameCount;
}
bool Time::InFixedTimeStep() {
    return Clock().inFixedStep;
}

}  // namespace engine
