/*
 * Holds a label's string and appearance as plain values for whoever draws it. The setters just
 * store what they are given, without range checks or notification, so a reader has to fetch the
 * values again to see a change.
 */
#pragma once
// Text placed in the 3D scene (labels on objects), drawn by the back end with its built-in font.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include "engine/render/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:
    TextMesh() = default;
    // Inside the initializer the name means the parameter, which is moved into the member. Being
    // explicit, it keeps a string from turning into a TextMesh unasked.
    explicit TextMesh(std::string text) : text(std::move(text)) {}
    TextMesh(const TextMesh& other) = default;

    // The reference shows later SetText calls; copy the string to keep the old one.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { fontSize = value; }
    float CharacterSize() const { return characterSize; }
    void SetCharacterSize(float value) { characterSize = value; }
    TextAnchor Anchor() const { return anchor; }
    void SetAnchor(TextAnchor value) { anchor = value; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }

private:
    std::string text;
    Color color = Color::White();
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
};

}  // namespace engine
