// Feeds arbitrary text to the "guids" table parser: it either gives a table or fails with FormatException.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "foundation/assets/GUIDMapper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)GUIDMapper::ParseTable(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::FormatException&) {
    }
    return 0;
}
