/*
 * Converts integer pairs to and from text and measures their Manhattan distance.
 */
#include "foundation/extensions/Vector2i.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Parse.h"

Vector2i::Vector2i(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character lets the end of the text close the final part like
    // a space.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            // In "3  -1" the second space finds an empty part and adds nothing.
            if (i > start) parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() != 2) return;
    if (!engine::TryParseInt32(parts[0], x)) x = 0;
    if (!engine::TryParseInt32(parts[1], y)) y = 0;
}

std::int32_t Vector2i::Distance(Vector2i a, Vector2i b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

std::string Vector2i::ToString() const {
    return std::to_string(x) + "  " + std::to_string(y);
}
