/*
 * Makes a new material on each call, even for a name used before, so a caller can go on to change
 * its own, for instance with an emission colour.
 */
#include "content/materials/Materials.h"

namespace Molaris::Content {

std::shared_ptr<engine::Material> ColoredMaterial(const std::string& name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->SetName(name);
    material->SetMainColor(color);
    return material;
}

std::shared_ptr<engine::Material> GlossyMaterial(const std::string& name, engine::Color color, float gloss) {
    auto material = ColoredMaterial(name, color);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

}  // namespace Molaris::Content
