/*
 * Applies one action to the legacy animations and particle systems of an object and its active
 * descendants. The public functions pass small lambdas to ForEachActive, which does the null check
 * and the search, so they hand over the object unchecked.
 */
#include "foundation/extensions/SceneObjectAnimationExtension.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/render/ParticleSystem.h"

using engine::Animation;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

template <class T, class Fn>
void ForEachActive(GameObject* go, Fn&& fn) {
    if (!go) return;
    for (T* component : go->GetComponentsInChildren<T>(false)) fn(*component);
}

}  // namespace

void SceneObjectAnimationExtension::SpeedFX(GameObject* go, float speed) {
    ForEachActive<Animation>(go, [speed](Animation& animation) {
        // Speed belongs to each state rather than to the animation, so all states are set, not
        // just the playing one.
        for (engine::AnimationState* state : animation.States()) state->SetSpeed(speed);
    });
    ForEachActive<ParticleSystem>(go, [speed](ParticleSystem& system) { system.SetSimulationSpeed(speed); });
}

void SceneObjectAnimationExtension::ResetAnimationToStart(GameObject* go) {
    ForEachActive<Animation>(go, [](Animation& animation) {
        // Sample evaluates playing states, so Play must come first and Stop last; Rewind in
        // between makes the sampled pose the one at time zero.
        animation.Play();
        animation.Rewind();
        animation.Sample();
        animation.Stop();
    });
}

void SceneObjectAnimationExtension::ResetFX(GameObject* go) {
    ForEachActive<ParticleSystem>(go, [](ParticleSystem& system) {
        system.Clear();
        system.Play();
    });
    ForEachActive<Animation>(go, [](Animation& animation) {
        // Play alone would let a running clip carry on from its current time, hence the stop and
        // rewind before it.
        animation.Stop();
        animation.Rewind();
        animation.Play();
    });
}

void SceneObjectAnimationExtension::StopFX(GameObject* go, bool cleanup) {
    ForEachActive<ParticleSystem>(go, [cleanup](ParticleSystem& system) {
        system.Stop();
        // Without the cleanup, particles already emitted live out their time after Stop.
        if (cleanup) system.Clear(true);
    });
    ForEachActive<Animation>(go, [](Animation& animation) { animation.Stop(); });
}

void SceneObjectAnimationExtension::PlayFX(GameObject* go) {
    ForEachActive<ParticleSystem>(go, [](ParticleSystem& system) { system.Play(); });
    ForEachActive<Animation>(go, [](Animation& animation) { animation.Play(); });
}
