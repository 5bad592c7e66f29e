#pragma once
// A plain text label: small dark text by default, as labels of controls are.

#include <string>

#include "engine/ui/TextGraphic.h"

namespace engine {

class Text final : public TextGraphic {
public:
    static constexpr float kDefaultFontSize = 14.0f;

    Text() : TextGraphic(engine::Color(0.196f, 0.196f, 0.196f, 1.0f), kDefaultFontSize) {}
    explicit Text(std::string text) : Text() { SetText(std::move(text)); }
    Text(const Text& other) = default;
};

}  // namespace engine
