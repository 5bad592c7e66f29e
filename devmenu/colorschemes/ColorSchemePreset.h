#pragma once
// One named look of a scheme's target: a colour per colour property of the target's access, and a gradient
// where the target takes one.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"

namespace ColorSchemeEditor {

struct ColorSchemePreset {
    ColorSchemePreset() = default;
    // `colorsNumber` white colours and a default gradient.
    explicit ColorSchemePreset(std::size_t colorsNumber) : Colors(colorsNumber, engine::Color::White()) {}

    std::string PresetAlias;
    std::vector<engine::Color> Colors;
    engine::Gradient Gradient;
    bool IsFolded = false;  // display state of the authoring tools only
};

}  // namespace ColorSchemeEditor
