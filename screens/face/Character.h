#pragma once
// A patient's head: the face renderer (slots: skin, lips, nose), the beard and the moustache. Dresses them
// with a patient's look: materials where the look names one, tints where its colour is not white, and the
// beard and moustache meshes (none takes them off).

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/level/CharacterView.h"

namespace Molaris {

class Character : public CharacterView {
public:
    // Material slots of `face`.
    static constexpr int SkinMaterialIndex = 0;
    static constexpr int LipsMaterialIndex = 1;
    static constexpr int NoseMaterialIndex = 2;

    Character() = default;
    Character(const Character&) = default;

    // Set in the scene.
    engine::Ref<engine::Renderer> face;
    engine::Ref<engine::Renderer> moustache;
    engine::Ref<engine::MeshFilter> moustacheMesh;
    engine::Ref<engine::Renderer> beard;
    engine::Ref<engine::MeshFilter> beardMesh;

    void Init(const Leveling::CharacterSettings& settings) override;

    // Puts `material` into slot `materialIndex` of the renderer's own material list and assigns the list
    // back. A missing renderer is skipped; a slot beyond the list throws ArgumentOutOfRangeException.
    static void ApplyMaterial(engine::Renderer* target, const std::shared_ptr<engine::Material>& material,
                              int materialIndex);
    static void ApplyMaterialIfNotNull(engine::Renderer* target,
                                       const std::shared_ptr<engine::Material>& material, int materialIndex);
    // Sets the main colour of the material in slot `materialIndex` of the renderer's own material list.
    static void ApplyColor(engine::Renderer* target, engine::Color color, int materialIndex);
    // ApplyColor unless the colour equals opaque white (within the colours' approximate equality).
    static void ApplyColorIfNotWhite(engine::Renderer* target, engine::Color color, int materialIndex);
};

}  // namespace Molaris
