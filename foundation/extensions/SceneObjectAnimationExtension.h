#pragma once
// Playing, stopping, rewinding and speeding up every legacy animation and particle system of an object and
// its active descendants at once (effects made of several parts). Main thread only; nothing for no object.

#include "engine/core/GameObject.h"

class SceneObjectAnimationExtension {
public:
    /// Every state of every animation plays at `speed`; every particle system simulates at `speed`.
    static void SpeedFX(engine::GameObject* go, float speed);
    /// Every animation shows its first frame and stands (play, rewind, sample, stop).
    static void ResetAnimationToStart(engine::GameObject* go);
    /// Particle systems cleared and played; animations stopped, rewound and played.
    static void ResetFX(engine::GameObject* go);
    /// Particle systems stopped (with `cleanup` their particles cleared too); animations stopped.
    static void StopFX(engine::GameObject* go, bool cleanup);
    static void PlayFX(engine::GameObject* go);
};
