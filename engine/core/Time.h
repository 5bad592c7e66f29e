#pragma once
// Frame time of the running engine: scaled and unscaled deltas, the time scale, frame count and clocks.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;  // scaled seconds since start-up
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Scaled seconds of this frame (the fixed step inside FixedUpdate), after the maximum-delta clamp.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float value);  // negative values are refused with ArgumentException
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float value);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float value);
    static float GetTime();  // scaled seconds since start-up
    static double TimeAsDouble();
    static float UnscaledTime();
    static float FixedTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();
    static std::int64_t FrameCount();
    static bool InFixedTimeStep();
};

}  // namespace engine
