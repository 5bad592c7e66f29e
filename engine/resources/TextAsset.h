#pragma once
// A built-in text or binary file loaded as it is (Resources/<name>.txt, .json, .csv, .xml or .bytes).

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset final : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string content) : content(std::move(content)) {}

    // The content as text (a UTF-8 byte order mark is dropped).
    std::string Text() const;
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()};
    }

private:
    std::string content;
};

}  // namespace engine
