/*
 * Maps a list of colours onto a material's named shader properties by position. Reading and
 * writing use the same order, so a list from GetColor can be passed back to SetColor.
 */
#include "devmenu/colorschemes/MaterialSchemeAdapter.h"

#include "engine/render/Material.h"

namespace ColorSchemeEditor {

namespace {

engine::Material* AsMaterial(engine::Object* target) {
    auto* material = dynamic_cast<engine::Material*>(target);
    return material && material->IsAlive() ? material : nullptr;
}

}  // namespace

void MaterialSchemeAdapter::SetColor(engine::Object* target, const std::vector<engine::Color>& colors) const {
    engine::Material* material = AsMaterial(target);
    if (!material) return;
    // Stops at the shorter list: with three properties and two colours, the third property keeps
    // its value.
    for (std::size_t i = 0; i < shaderProperties.size() && i < colors.size(); ++i)
        material->SetColor(shaderProperties[i], colors[i]);
}

std::optional<std::vector<engine::Color>> MaterialSchemeAdapter::GetColor(engine::Object* target) const {
    engine::Material* material = AsMaterial(target);
    // No material gives no value, whereas a material with no named properties gives an empty list.
    if (!material) return std::nullopt;
    std::vector<engine::Color> colors;
    colors.reserve(shaderProperties.size());
    for (const std::string& name : shaderProperties) colors.push_back(material->GetColor(name));
    return colors;
}

std::string MaterialSchemeAdapter::GetColorFieldNameByIndex(int index) const {
    // An index outside the list gives an empty name.
    if (index < 0 || static_cast<std::size_t>(index) >= shaderProperties.size()) return "";
    return shaderProperties[static_cast<std::size_t>(index)];
}

}  // namespace ColorSchemeEditor
