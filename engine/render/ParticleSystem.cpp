/*
 * Runs a particle effect on the CPU: control calls set the run state, and Advance ages, moves,
 * removes and emits particles according to it. Two flags carry the life cycle: emitting means new
 * particles are being made, while playing stays set until the last particle has died. Paused
 * freezes both without losing the place in the cycle. Control calls and queries go through ForTree
 * and AnyInTree, which visit this system alone or those of the whole subtree. Switching on
 * reserves storage and registers with the render module, which then drives Advance.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {
// Calls fn on every particle system of the object and its descendants (inactive included), depth first,
// until fn returns true; answers whether one did. Walks the tree itself, so the checks made every frame
// allocate nothing.
template <class Fn>
bool AnyInSubtree(const GameObject& object, Fn& fn) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive()) continue;
        if (auto* system = ComponentCast<ParticleSystem>(component.get())) {
            if (fn(*system)) return true;
        }
    }
    for (const auto& child : object.Children()) {
        if (child->IsAlive() && AnyInSubtree(*child, fn)) return true;
    }
    return false;
}
}  // namespace

// The walk starts at the system's own object, so this system is reached as one of its components.
// Without an object only this system is visited.
template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren || !GetGameObject()) {
        fn(*this);
        return;
    }
    // Returning false keeps the search going, so every system is visited.
    auto each = [&fn](ParticleSystem& s) {
        fn(s);
        return false;
    };
    AnyInSubtree(*GetGameObject(), each);
}

// Stops at the first system that satisfies fn, so the queries built on it mean "at least one in
// the tree".
template <class Fn>
bool ParticleSystem::AnyInTree(bool withChildren, Fn&& fn) const {
    if (!withChildren || !GetGameObject()) return fn(*this);
    auto test = [&fn](const ParticleSystem& s) { return fn(s); };
    return AnyInSubtree(*GetGameObject(), test);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        if (!s.IsActiveAndEnabled()) return;  // systems on inactive objects do not start
        // Resuming returns before the resets below, so time, delay and the next burst carry on
        // where they stood.
        if (s.paused) {
            s.paused = false;
            return;
        }
        // A system already emitting is left alone; one that is only draining starts a new cycle
        // and keeps its old particles.
        if (s.emitting) return;
        s.playing = true;
        s.emitting = true;
        s.time = 0;
        s.delayLeft = s.startDelay;
        s.emitAccumulator = 0;
        s.nextBurst = 0;
        // Reseeding an empty system makes each replay repeat the same sequence; with particles
        // still alive the sequence continues. Seed 0 becomes 1 because xorshift never leaves zero.
        if (s.rngState == 0 || s.particles.empty()) s.rngState = s.randomSeed ? s.randomSeed : 1;
        // Room for the particles the system can hold at once (made already when it switched on, unless the
        // settings grew since), so emitting never allocates mid-play.
        s.ReserveParticles();
        // Bursts in time order, equal times keeping their order: an insertion sort in place (a handful of
        // bursts; std::stable_sort would take a buffer).
        for (std::size_t i = 1; i < s.bursts.size(); ++i) {
            for (std::size_t j = i; j > 0 && s.bursts[j].time < s.bursts[j - 1].time; --j)
                std::swap(s.bursts[j], s.bursts[j - 1]);
        }
    });
}

// Dropping the pause lets the remaining particles age and die; playing stays set for as long as
// there are some.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& s) {
        s.emitting = false;
        s.paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particles.clear();
        s.playing = !s.particles.empty();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        if (s.playing) s.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        s.particles.clear();
        // An emitting system keeps playing after its particles are removed and goes on filling up.
        if (!s.emitting) s.playing = false;
    });
}

// Whether the system was running is noted before the restart wipes the flags, since that decides
// if it ends paused. Without restart it continues from its present state.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForTree(withChildren, [t, restart](ParticleSystem& s) {
        bool wasRunning = s.playing && !s.paused;
        if (restart) {
            s.particles.clear();
            s.emitting = false;
            s.playing = false;
            s.paused = false;
        }
        if (!s.playing) s.Play(false);
        s.paused = false;
        // Fixed sub-steps keep long simulations stable.
        const float step = 1.0f / 30.0f;
        float left = t;
        while (left > 0) {
            float dt = Mathf::Min(step, left);
            // Advance multiplies by the simulation speed, so dividing first makes t count in
            // simulated seconds. At speed 2 a step of 1/30 is passed as 1/60 and doubled again.
            s.Advance(dt / (s.simulationSpeed != 0 ? s.simulationSpeed : 1.0f));
            left -= dt;
        }
        if (!wasRunning && s.playing) s.paused = true;
    });
}

// Works without Play: setting playing lets Advance move these particles until they die, even
// though the system is not emitting.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (!particles.empty()) playing = true;
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    return AnyInTree(withChildren, [](const ParticleSystem& s) { return s.playing && !s.paused; });
}
bool ParticleSystem::IsEmitting(bool withChildren) const {
    return AnyInTree(withChildren, [](const ParticleSystem& s) { return s.emitting && !s.paused; });
}
bool ParticleSystem::IsPaused(bool withChildren) const {
    return AnyInTree(withChildren, [](const ParticleSystem& s) { return s.paused; });
}
// True for a system that emits but has no particles yet, for example during its start delay.
bool ParticleSystem::IsAlive(bool withChildren) const {
    return AnyInTree(withChildren,
                     [](const ParticleSystem& s) { return s.emitting || !s.particles.empty(); });
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    std::uint32_t x = rngState ? rngState : 1;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rngState = x;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to but not including 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

// At the particle limit the request is dropped before any random number is drawn. The order of the
// draws below decides what a given seed produces.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    Particle p;
    Vector3 dir;
    if (shape == ParticleSystemShape::Sphere) {
        // A uniform height z with a uniform angle spreads directions evenly over the sphere; Max
        // guards the root against rounding below zero.
        float z = Random01() * 2 - 1;
        float a = Random01() * 2 * Mathf::PI;
        float r = Mathf::Sqrt(Mathf::Max(0.0f, 1 - z * z));
        dir = Vector3(r * Mathf::Cos(a), r * Mathf::Sin(a), z);
        p.position = dir * (shapeRadius * Random01());
    } else {
        float a = Random01() * 2 * Mathf::PI;
        // The spread is the sideways part for one unit forward: 25 degrees gives at most about
        // 0.47.
        float spread = Mathf::Tan(coneAngle * Mathf::Deg2Rad) * Random01();
        dir = Vector3(spread * Mathf::Cos(a), spread * Mathf::Sin(a), 1).Normalized();
        // The square root spreads the start points evenly over the disc; a plain random radius
        // would crowd the centre. Sharing the angle with the direction makes particles fly
        // outwards from where they start.
        float rr = shapeRadius * Mathf::Sqrt(Random01());
        p.position = Vector3(rr * Mathf::Cos(a), rr * Mathf::Sin(a), 0);
    }
    p.velocity = dir * startSpeed;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (simulationSpace == ParticleSystemSimulationSpace::World && GetTransform()) {
        p.position = GetTransform()->TransformPoint(p.position);
        p.velocity = GetTransform()->TransformDirection(p.velocity);
    }
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = p.color = startColor;
    particles.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (!playing || paused) return;
    dt *= simulationSpeed;
    if (dt <= 0) return;

    // Age and move the particles alive at the start of the step.
    const Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    // Ageing comes before emission, so a particle born in this step keeps its full lifetime and
    // first moves in the next one.
    for (Particle& p : particles) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (useColorOverLifetime && p.startLifetime > 0) {
            // The gradient is read at the fraction of life used: 1.25 seconds left of 5 gives
            // 0.75.
            p.color = p.startColor * colorOverLifetime.Evaluate(1 - p.remainingLifetime / p.startLifetime);
        }
    }
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (emitting) {
        float emitTime = dt;
        // The delay takes its share of the step first, and only the rest emits: 0.1 left in a step
        // of 0.25 leaves 0.15.
        if (delayLeft > 0) {
            float used = Mathf::Min(delayLeft, emitTime);
            delayLeft -= used;
            emitTime -= used;
        }
        while (emitTime > 0 && emitting) {
            // Cuts the step at the end of the cycle. At time 4.9 of 5, a step of 0.3 emits for
            // 0.1, wraps to 0 and emits for the other 0.2.
            float slice = Mathf::Max(0.0f, Mathf::Min(emitTime, duration - time));
            float end = time + slice;
            // Relies on the bursts having been sorted by Play; nextBurst makes each fire once per
            // cycle.
            while (nextBurst < bursts.size() && bursts[nextBurst].time <= end) {
                Emit(bursts[nextBurst].count);
                ++nextBurst;
            }
            // The fraction carries over: from 0, a rate of 10 over 0.25 seconds gives 2.5, so two
            // particles now and 0.5 kept.
            emitAccumulator += rateOverTime * slice;
            while (emitAccumulator >= 1) {
                EmitOne();
                emitAccumulator -= 1;
            }
            time = end;
            emitTime -= slice;
            if (time >= duration) {
                if (!looping) {
                    emitting = false;
                } else if (duration <= 0) {
                    // A cycle without length yields empty slices, so emitTime would never shrink
                    // and the loop would not end.
                    break;
                } else {
                    time = 0;
                    nextBurst = 0;
                }
            }
        }
    }
    if (!emitting && particles.empty()) playing = false;
}

// With the default settings this is 0 bursts + ceil(10 * 5.5) + 2 = 57. A burst of 30 adds 60,
// because a lifetime of 5 over a duration of 5 counts as two cycles.
std::size_t ParticleSystem::PeakParticles() const {
    double perCycle = 0;
    for (const ParticleBurst& burst : bursts) perCycle += std::max(0, static_cast<int>(burst.count));
    const double lifetime = std::max(0.0f, startLifetime);
    // While particles live, the cycles of a looping system overlap.
    const double cycles = looping && duration > 0 ? std::ceil(lifetime / duration) + 1 : 1;
    // A frame's emission comes before that frame's deaths are seen: half a second more of the rate covers
    // the longest frame.
    const double peak = perCycle * cycles + std::ceil(std::max(0.0f, rateOverTime) * (lifetime + 0.5)) + 2;
    return static_cast<std::size_t>(std::min(peak, static_cast<double>(std::max(0, maxParticles))));
}

void ParticleSystem::ReserveParticles() {
    particles.reserve(PeakParticles());
}

void ParticleSystem::OnSwitched(bool on) {
    if (on) {
        // The storage is made when the system comes into play, not on the frame it first plays.
        ReserveParticles();
        if (auto* module = RenderModule::Get()) module->ParticleSystems().Add(this);
        if (playOnAwake) Play(false);
    } else {
        // Stopping with a clear leaves no particles behind, so switching on again starts empty.
        Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        if (auto* runtime = Runtime::CurrentOrNull()) {
            if (auto* module = runtime->FindModule<RenderModule>()) module->ParticleSystems().Remove(this);
        }
    }
}

}  // namespace engine
