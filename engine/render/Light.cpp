/*
 * Adds a light to the render module's list when switched on and removes it when switched off, if
 * the module exists.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderModule.h"

namespace engine {

void Light::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        if (auto* module = RenderModule::Get()) module->Lights().Add(this);
    } else if (auto* runtime = Runtime::CurrentOrNull()) {
        if (auto* module = runtime->FindModule<RenderModule>()) module->Lights().Remove(this);
    }
}

}  // namespace engine
