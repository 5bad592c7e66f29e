/*
 * Finds the current runtime's render module and advances its particle systems once per animation
 * stage.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

RenderModule* RenderModule::Get() {
    auto* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Module<RenderModule>() : nullptr;
}

void RenderModule::OnStage(FrameStage stage) {
    if (stage != FrameStage::Animation) return;
    float dt = Time::DeltaTime();
    advancing.clear();
    // Advancing works from a copy of the list, so systems may switch off meanwhile; one destroyed
    // by an earlier Advance reads as null below.
    particleSystems.ForEach([this](ParticleSystem& system) { advancing.emplace_back(&system); });
    for (const Ref<ParticleSystem>& system : advancing) {
        if (ParticleSystem* s = system.Get()) s->Advance(dt);
    }
    advancing.clear();
}

}  // namespace engine
