#pragma once
// A simple particle effect: particles are emitted at a rate (and in bursts at the start of a cycle) from a
// sphere or cone around the object, live for their lifetime, move at their start speed, and take their size
// and colour from the start values (the colour faded over the lifetime by an optional gradient). Advanced by
// the render module once per frame in scaled time times the simulation speed.
//
// Play, Stop, Clear and IsPlaying act on the particle systems of child objects too unless told otherwise.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space, or local to the system with local simulation
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float startSize = 1;
    Color startColor = Color::White();
    Color color = Color::White();  // current colour (start colour times the lifetime gradient)
};

enum class ParticleSystemShape { Sphere, Cone };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
};

// The particles and where the system stands in its cycle: run state, which a copy starts without.
struct ParticleSystemRun {
    std::vector<Particle> particles;
    bool playing = false;  // emitting or draining
    bool emitting = false;
    bool paused = false;
    float time = 0;  // seconds into the current cycle (after the start delay)
    float delayLeft = 0;
    float emitAccumulator = 0;
    std::size_t nextBurst = 0;
    std::uint32_t rngState = 1;
};

class ParticleSystem final : public Component, private ResetOnCopy<ParticleSystemRun> {
public:
    ParticleSystem() = default;
    // A copy takes the settings, not the particles or the playing state.
    ParticleSystem(const ParticleSystem& other) = default;

    // ---- settings ----
    float duration = 5.0f;  // length of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // starts when switched on
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleSystemShape shape = ParticleSystemShape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    bool useColorOverLifetime = false;
    Gradient
        colorOverLifetime;  // multiplied with the start colour, evaluated at the particle's age / lifetime
    std::uint32_t randomSeed = 1;

    float SimulationSpeed() const { return simulationSpeed; }
    void SetSimulationSpeed(float value) { simulationSpeed = value; }

    // ---- control ----
    // Starts emitting (again from the start of a cycle when it had stopped); a paused system resumes. Systems
    // on inactive objects stay stopped.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Moves the system on by t seconds now (as if that time passed), then pauses it unless it was playing.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    void Emit(int count);

    // Playing: emitting, or stopped but with particles still alive.
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting(bool withChildren = true) const;
    bool IsPaused(bool withChildren = true) const;
    bool IsStopped(bool withChildren = true) const {
        return !IsPlaying(withChildren) && !IsPaused(withChildren);
    }
    bool IsAlive(bool withChildren = true) const;

    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    // The most particles the settings let the system hold at once (a cycle's bursts, overlapping cycles of a
    // looping system, the rate over a particle's lifetime and a long frame), at most maxParticles. Storage
    // for that many is made when the system switches on and checked again when it plays.
    std::size_t PeakParticles() const;
    float Time() const { return time; }

    // One step of dt seconds (before the simulation speed); called by the render module.
    void Advance(float dt);

protected:
    void OnSwitched(bool on) override;
    void ReserveParticles();

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    template <class Fn>
    bool AnyInTree(bool withChildren, Fn&& fn) const;

    void EmitOne();
    float Random01();

    float simulationSpeed = 1.0f;
};

}  // namespace engine
