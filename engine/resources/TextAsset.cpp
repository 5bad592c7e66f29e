/*
 * Returns the content as text, skipping a leading three-byte UTF-8 mark; the stored bytes stay
 * unchanged.
 */
#include "engine/resources/TextAsset.h"

namespace engine {

std::string TextAsset::Text() const {
    if (content.starts_with("\xEF\xBB\xBF")) return content.substr(3);
    return content;
}

}  // namespace engine
