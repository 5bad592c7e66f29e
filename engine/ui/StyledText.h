#pragma once
// A styled text object of the text renderer: larger white text by default, recoloured as a whole through its
// colour (headers, counters, HUD texts).

#include <string>

#include "engine/ui/TextGraphic.h"

namespace engine {

class StyledText final : public TextGraphic {
public:
    static constexpr float kDefaultFontSize = 36.0f;

    StyledText() : TextGraphic(engine::Color::White(), kDefaultFontSize) {}
    explicit StyledText(std::string text) : StyledText() { SetText(std::move(text)); }
    StyledText(const StyledText& other) = default;
};

}  // namespace engine
