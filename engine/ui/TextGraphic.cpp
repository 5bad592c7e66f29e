/*
 * Turns text anchors into fractions of a rectangle, one function per axis, and guards the font
 * size against negative values.
 */
#include "engine/ui/TextGraphic.h"

#include "engine/base/Exceptions.h"

namespace engine {

float TextAnchorHorizontal(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        // Takes in the right-hand column, and any value outside the enumeration as well.
        default:
            return 1.0f;
    }
}

float TextAnchorVertical(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        // The lower row ends up here.
        default:
            return 1.0f;
    }
}

void TextGraphic::SetFontSize(float value) {
    // Checked before storing, so a rejected size leaves the old one in force. Zero is accepted.
    if (value < 0.0f) throw ArgumentOutOfRangeException("value", "The font size must not be negative.");
    fontSize = value;
}

}  // namespace engine
