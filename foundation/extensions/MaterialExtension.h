#pragma once
// The light-map texture of a material, kept in "_Lightmap" or, by older shaders, in the ambient-occlusion
// slot "_AO".

#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

class MaterialExtension {
public:
    static constexpr std::string_view LIGHTMAP_KEY = "_Lightmap";
    static constexpr std::string_view AO_KEY = "_AO";

    /// Whether the material has the "_AO" property.
    static bool IsAOMaterial(const engine::Material& mat) { return mat.HasProperty(AO_KEY); }
    /// The texture of "_Lightmap", else of "_AO", else none.
    static std::shared_ptr<engine::Texture2D> GetLightmapTexture(const engine::Material& mat) {
        if (mat.HasProperty(LIGHTMAP_KEY)) return mat.GetTexture(LIGHTMAP_KEY);
        if (mat.HasProperty(AO_KEY)) return mat.GetTexture(AO_KEY);
        return nullptr;
    }
    /// Sets "_Lightmap" when present, else "_AO" when present, else nothing.
    static void SetLightmapTexture(engine::Material& mat, std::shared_ptr<engine::Texture2D> texture) {
        if (mat.HasProperty(LIGHTMAP_KEY)) {
            mat.SetTexture(LIGHTMAP_KEY, std::move(texture));
        } else if (mat.HasProperty(AO_KEY)) {
            mat.SetTexture(AO_KEY, std::move(texture));
        }
    }
};
