/*
 * Manages a renderer's materials and its place in the render module's list. One vector serves as
 * both the shared and the own list, and ownMaterials tells which it currently is: setting shared
 * materials clears the flag, and the first Materials() call copies the entries in place and sets
 * it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    sharedMaterials = std::move(value);
    ownMaterials = false;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(value));
    } else {
        sharedMaterials.front() = std::move(value);
    }
    ownMaterials = false;
}

// Empty slots stay null, and a material used in two slots becomes two separate copies. The
// reference is to the member itself, so later setters change what it shows.
const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    if (!ownMaterials) {
        for (auto& m : sharedMaterials) {
            if (m) m = std::make_shared<Material>(*m);
        }
        ownMaterials = true;
    }
    return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> value) {
    sharedMaterials = std::move(value);
    ownMaterials = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& list = Materials();
    return list.empty() ? nullptr : list.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    // Only the slots that keep their material need copies of their own; the first takes the given one.
    if (sharedMaterials.size() <= 1) {
        if (sharedMaterials.empty()) {
            sharedMaterials.push_back(std::move(value));
        } else {
            sharedMaterials.front() = std::move(value);
        }
        ownMaterials = true;
        return;
    }
    // Gives the remaining slots their own copies before the first is replaced; a no-op when they
    // already are.
    Materials();
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(value));
    } else {
        sharedMaterials.front() = std::move(value);
    }
}

// A box of zero size at the object's position, for renderers that don't override this.
Bounds Renderer::GetBounds() const {
    const Transform* t = GetTransform();
    return Bounds(t ? t->Position() : Vector3::Zero(), Vector3::Zero());
}

// Without a running runtime neither branch touches a list.
void Renderer::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        if (auto* module = RenderModule::Get()) module->Renderers().Add(this);
    } else if (auto* runtime = Runtime::CurrentOrNull()) {
        if (auto* module = runtime->FindModule<RenderModule>()) module->Renderers().Remove(this);
    }
}

}  // namespace engine
