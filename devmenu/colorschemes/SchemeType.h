#pragma once
// The kinds of recolourable things a colour scheme can name.

#include <cstdint>

namespace ColorSchemeEditor {

enum class SchemeType : std::int32_t {
    None = 0,
    Material = 1,
    UiImage = 2,
    LineRenderer = 3,
    TextMesh = 4,
    StyledText = 5,  // a text object of the text renderer
};

}  // namespace ColorSchemeEditor
