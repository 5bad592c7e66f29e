#pragma once
// Named layers 0..31 for scene objects and the masks that select them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    std::uint32_t Value() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << layer); }

    // Layer number of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when unnamed (or out of range).
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (project settings). Fails with ArgumentOutOfRangeException outside 0..31.
    static void SetLayerName(int layer, std::string name);

    friend bool operator==(LayerMask, LayerMask) = default;

private:
    std::uint32_t value = 0;
};

}  // namespace engine
