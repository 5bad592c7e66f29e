#pragma once
// The plain materials the content builders make by hand: a name and a main colour, and optionally a
// glossiness ("_Glossiness", 0 matte .. 1 mirror-like).

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace Molaris::Content {

std::shared_ptr<engine::Material> ColoredMaterial(const std::string& name, engine::Color color);
std::shared_ptr<engine::Material> GlossyMaterial(const std::string& name, engine::Color color, float gloss);

}  // namespace Molaris::Content
