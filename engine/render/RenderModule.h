#pragma once
// The render world: every switched-on renderer, camera, light and particle system, in the order they switched
// on. A drawing back end reads these lists each frame; the model itself draws nothing. Particle systems are
// advanced here, in scaled time, at the frame's animation stage.

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;

// Switched-on members of one kind; entries of destroyed objects read empty and are skipped.
template <class T>
class RenderList {
public:
    void Add(T* item) {
        if (std::none_of(items.begin(), items.end(), [item](const Ref<T>& r) { return r.Get() == item; })) {
            items.push_back(Ref<T>(item));
        }
    }
    void Remove(T* item) {
        std::erase_if(items, [item](const Ref<T>& r) { return r.Get() == item || !r; });
    }
    // The live members, in order.
    std::vector<T*> Items() const {
        std::vector<T*> out;
        out.reserve(items.size());
        CollectInto(out);
        return out;
    }
    // The live members appended to `out`, which keeps its capacity: for per-frame callers.
    void CollectInto(std::vector<T*>& out) const {
        for (const auto& r : items) {
            if (T* t = r.Get()) out.push_back(t);
        }
    }
    // Calls fn(T&) for each live member in order, without a copy of the list: fn must not switch members of
    // this list on or off (collect them first when it may).
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (T* t = items[i].Get()) fn(*t);
        }
    }

private:
    std::vector<Ref<T>> items;
};

class RenderModule final : public RuntimeModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Particles;

    // The module of the current runtime, or nullptr when no runtime runs.
    static RenderModule* Get();

    RenderList<Renderer>& Renderers() { return renderers; }
    RenderList<Camera>& Cameras() { return cameras; }
    RenderList<Light>& Lights() { return lights; }
    RenderList<ParticleSystem>& ParticleSystems() { return particleSystems; }

    void OnStage(FrameStage stage) override;

private:
    RenderList<Renderer> renderers;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<ParticleSystem> particleSystems;
    // The systems being advanced: advancing one may switch others off.
    std::vector<Ref<ParticleSystem>> advancing;
};

}  // namespace engine
