#pragma once
// What the two kinds of text on a canvas share: the string (UTF-8), the font size, the style and where the
// text sits in its rectangle. Text is the plain label; StyledText the text renderer's styled text object.
// (The text is read with GetText: a member named Text would clash with the Text class.)

#include <string>

#include "engine/ui/Graphic.h"

#include "engine/render/TextAnchor.h"

namespace engine {

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 top, 0.5 middle, 1 bottom) fractions of an anchor.
float TextAnchorHorizontal(TextAnchor anchor);
float TextAnchorVertical(TextAnchor anchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextGraphic : public Graphic {
public:
    TextGraphic(engine::Color color, float fontSize) : Graphic(color), fontSize(fontSize) {}
    TextGraphic(const TextGraphic& other) = default;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // In canvas units; must not be negative.
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    engine::FontStyle FontStyle() const { return fontStyle; }
    void SetFontStyle(engine::FontStyle value) { fontStyle = value; }
    // Whether long lines wrap at the rectangle's width.
    bool WordWrapping() const { return wordWrapping; }
    void SetWordWrapping(bool value) { wordWrapping = value; }

private:
    std::string text;
    float fontSize;
    TextAnchor alignment = TextAnchor::UpperLeft;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    bool wordWrapping = true;
};

}  // namespace engine
