/*
 * Builds up to three colour schemes for a patient: skin, lips and gums. Each scheme joins a
 * renderer's material to a few preset colours, and a shared adapter names the main colour as the
 * property to edit. The schemes hold plain pointers to the materials, so those must outlive the
 * returned list.
 */
#include "devmenu/dentist/PatientColorSchemes.h"

#include <string>
#include <vector>

#include "devmenu/colorschemes/MaterialSchemeAdapter.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Dev {

namespace {

using ColorSchemeEditor::ColorScheme;
using ColorSchemeEditor::ColorSchemePreset;
using engine::Color;

// The single colour slot matches the one property name given to the adapter below.
ColorSchemePreset Look(const char* alias, Color color) {
    ColorSchemePreset preset(1);
    preset.PresetAlias = alias;
    preset.Colors[0] = color;
    return preset;
}

// The renderer's own copy of material `slot`, or none.
engine::Material* OwnMaterial(engine::Renderer* renderer, int slot) {
    // With two materials, slot 1 gives the second and slot 2 gives nullptr.
    if (!renderer) return nullptr;
    auto materials = renderer->Materials();
    return slot < static_cast<int>(materials.size()) ? materials[static_cast<std::size_t>(slot)].get()
                                                     : nullptr;
}

}  // namespace

std::vector<ColorScheme> BuildPatientColorSchemes(Molaris::Face& face) {
    std::vector<ColorScheme> schemes;
    auto adapter = std::make_shared<ColorSchemeEditor::MaterialSchemeAdapter>(
        std::vector<std::string>{engine::Material::kMainColor});
    auto add = [&](const char* name, engine::Material* material, std::vector<ColorSchemePreset> presets) {
        // A part without a material gets no scheme, so the list can hold fewer than three.
        if (!material) return;
        ColorScheme scheme(name, ColorSchemeEditor::SchemeType::Material, material);
        scheme.SetSchemeAdapter(adapter);
        scheme.EditablePresets() = std::move(presets);
        schemes.push_back(std::move(scheme));
    };
    add("Skin", OwnMaterial(face.face.Get(), Molaris::Character::SkinMaterialIndex),
        {Look("Green", Color(0.55f, 0.85f, 0.5f, 1)), Look("Pale", Color(1.0f, 0.88f, 0.8f, 1)),
         Look("Tanned", Color(0.78f, 0.56f, 0.42f, 1))});
    add("Lips", OwnMaterial(face.face.Get(), Molaris::Character::LipsMaterialIndex),
        {Look("Red", Color(0.85f, 0.25f, 0.3f, 1)), Look("Blue", Color(0.35f, 0.45f, 0.85f, 1))});
    // front() needs a non-empty list; only the first gum's material is offered.
    if (!face.gums.empty())
        add("Gums", OwnMaterial(face.gums.front().Get(), 0),
            {Look("Pink", Color(0.95f, 0.55f, 0.6f, 1)), Look("Pale", Color(0.9f, 0.8f, 0.8f, 1))});
    return schemes;
}

}  // namespace Dev
