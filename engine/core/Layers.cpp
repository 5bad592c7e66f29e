/*
 * Keeps one table of 32 layer names, built on first use, that lookups, mask building and renaming
 * share, so a rename affects the next lookup.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, initially layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // If two layers share a name, the lowest number wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Skips -1, since a negative shift is undefined; "Water" and "UI" give 16 | 32 = 48.
        if (layer >= 0) bits |= 1u << layer;
    }
    return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        throw ArgumentOutOfRangeException("layer", "A layer must be in the range 0 to 31");
    }
    // Storing an empty name makes the layer unnamed again.
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
