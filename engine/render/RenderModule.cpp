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
    for (ParticleSystem* system : particleSystems.Items()) system->Advance(dt);
}

}  // namespace engine
