#pragma once
// The text form of the preferences file: one value per line, keys and strings quoted and escaped, floats in
// their shortest exact decimal form (NaN with its bit pattern), and a closing line with the entry count and a
// CRC-32 of everything above it, so that a truncated or damaged file is always recognised.
//
//   MolarisPrefs 1
//   f "Speed" 1.5
//   i "Level" 3
//   s "Name" "Dr. \"Molar\"\n"
//   end 3 5e1f03a2

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value: a 32-bit integer, a single-precision float or a string.
using PrefsValue = std::variant<std::int32_t, float, std::string>;
// Ordered by key so that the same values always give the same file.
using PrefsMap = std::map<std::string, PrefsValue, std::less<>>;

class PrefsFile {
public:
    static constexpr std::string_view kHeader = "MolarisPrefs 1";

    static std::string Encode(const PrefsMap& values);
    // Throws FormatException naming the line and what is wrong when the text is not a complete, intact file.
    static PrefsMap Decode(std::string_view text);

    // Quoted, escaped form of any byte string: \" \\ \n \r \t and \xHH for other control bytes; bytes from
    // 0x80 up (UTF-8 text) are kept as they are.
    static std::string Quote(std::string_view text);
    // Shortest decimal text that reads back as the same float; "inf", "-inf", NaN as "nan:<bits in hex>".
    static std::string FloatText(float value);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace engine
