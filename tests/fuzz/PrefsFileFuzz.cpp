// The preferences file parser on any bytes: it refuses what is not an intact file with a FormatException
// and nothing else, and whatever it accepts is written and read back to the very same values (compared as
// text, so that NaN bit patterns count too).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/prefs/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefsMap values;
    try {
        values = engine::PrefsFile::Decode(text);
    } catch (const engine::FormatException&) {
        return 0;
    }
    const std::string encoded = engine::PrefsFile::Encode(values);
    if (engine::PrefsFile::Encode(engine::PrefsFile::Decode(encoded)) != encoded) std::abort();
    return 0;
}
