/*
 * Dresses renderers from a patient's settings, one material slot at a time. Init passes the face's
 * fixed slots, and slot 0 of the beard and moustache, to the static helpers, which skip a missing
 * renderer. A null material or a white colour in the settings leaves the slot as it is, while the
 * beard and moustache meshes are assigned even when null.
 */
#include "screens/face/Character.h"

#include <vector>

#include "engine/base/Exceptions.h"

namespace Molaris {

namespace {

void CheckSlot(const std::vector<std::shared_ptr<engine::Material>>& list, int materialIndex) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. An
    // empty list rejects every index.
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= list.size()) {
        throw engine::ArgumentOutOfRangeException("materialIndex");
    }
}

}  // namespace

void Character::ApplyMaterial(engine::Renderer* target, const std::shared_ptr<engine::Material>& material,
                              int materialIndex) {
    if (!target) return;
    // Edited as a copy, so a bad slot throws before the renderer is given anything.
    std::vector<std::shared_ptr<engine::Material>> list = target->Materials();
    CheckSlot(list, materialIndex);
    list[static_cast<std::size_t>(materialIndex)] = material;
    // Assigning the whole list is what makes the renderer use it.
    target->SetMaterials(std::move(list));
}

void Character::ApplyMaterialIfNotNull(engine::Renderer* target,
                                       const std::shared_ptr<engine::Material>& material, int materialIndex) {
    // With no material the slot index is not checked either.
    if (material) ApplyMaterial(target, material, materialIndex);
}

void Character::ApplyColor(engine::Renderer* target, engine::Color color, int materialIndex) {
    if (!target) return;
    const auto& list = target->Materials();
    CheckSlot(list, materialIndex);
    // The material is changed in place through its pointer, so no list is assigned back. An empty
    // slot within the list is skipped without an error.
    if (const auto& material = list[static_cast<std::size_t>(materialIndex)]) material->SetMainColor(color);
}

void Character::ApplyColorIfNotWhite(engine::Renderer* target, engine::Color color, int materialIndex) {
    if (!(color == engine::Color::White())) ApplyColor(target, color, materialIndex);
}

void Character::Init(const Leveling::CharacterSettings& settings) {
    const auto& materials = settings.materials;
    const auto& colors = settings.colors;
    ApplyMaterialIfNotNull(face, materials.skin, SkinMaterialIndex);
    ApplyMaterialIfNotNull(face, materials.lips, LipsMaterialIndex);
    ApplyMaterialIfNotNull(face, materials.skin, NoseMaterialIndex);  // the nose is skin
    ApplyMaterialIfNotNull(beard, materials.hair, 0);
    ApplyMaterialIfNotNull(moustache, materials.hair, 0);  // the moustache is hair too

    // Tints come after the materials because they are set on whatever material is in the slot; in
    // the other order a new material would replace the tinted one.
    ApplyColorIfNotWhite(face, colors.skin, SkinMaterialIndex);
    ApplyColorIfNotWhite(face, colors.lips, LipsMaterialIndex);
    ApplyColorIfNotWhite(face, colors.skin, NoseMaterialIndex);
    ApplyColorIfNotWhite(beard, colors.hair, 0);
    ApplyColorIfNotWhite(moustache, colors.hair, 0);

    // None removes the beard or the moustache.
    if (beardMesh) beardMesh->SetSharedMesh(settings.features.beardMesh);
    if (moustacheMesh) moustacheMesh->SetSharedMesh(settings.features.moustacheMesh);
}

}  // namespace Molaris
