/*
 * Keeps shader sources by name and links a variant when Get first asks for it. Get finds the
 * entry, builds it, runs its hook and returns a reference to the stored program. Since the hook
 * runs after each successful build, locations read in it are renewed together with the program.
 */
#include "engine/gl/GlProgramCache.h"

#include "engine/base/Exceptions.h"

namespace engine {

void GlProgramCache::Register(std::string name, std::string vertexBody, std::string fragmentBody,
                              Linked linked) {
    if (Variant* existing = Find(name)) {
        existing->vertex = std::move(vertexBody);
        existing->fragment = std::move(fragmentBody);
        existing->linked = std::move(linked);
        // The next Get builds from the new sources; references handed out earlier end here.
        existing->program.reset();
        return;
    }
    variants.push_back(
        {std::move(name), std::move(vertexBody), std::move(fragmentBody), std::move(linked), nullptr, 0});
}

bool GlProgramCache::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

const GlProgram& GlProgramCache::Get(std::string_view name) {
    Variant* variant = Find(name);
    if (!variant)
        throw ArgumentException("No shader variant '" + std::string(name) + "' is registered", "name");
    if (variant->program) return *variant->program;
    auto program = std::make_unique<GlProgram>();
    // Counted before the build, so an attempt that throws counts too: one failure and then one
    // success give 2.
    ++variant->builds;
    ++totalBuilds;
    program->Build(variant->vertex, variant->fragment);  // throws with the driver's log; nothing is kept
    if (variant->linked) variant->linked(*program);
    // Stored after both the build and the hook have returned, so an exception from either leaves
    // the variant unbuilt.
    variant->program = std::move(program);
    return *variant->program;
}

bool GlProgramCache::IsBuilt(std::string_view name) const {
    const Variant* variant = Find(name);
    return variant && variant->program;
}

int GlProgramCache::BuildCount(std::string_view name) const {
    const Variant* variant = Find(name);
    return variant ? variant->builds : 0;
}

void GlProgramCache::Release() {
    for (Variant& variant : variants) variant.program.reset();
}

GlProgramCache::Variant* GlProgramCache::Find(std::string_view name) {
    for (Variant& variant : variants) {
        if (variant.name == name) return &variant;
    }
    return nullptr;
}

const GlProgramCache::Variant* GlProgramCache::Find(std::string_view name) const {
    for (const Variant& variant : variants) {
        if (variant.name == name) return &variant;
    }
    return nullptr;
}

}  // namespace engine
