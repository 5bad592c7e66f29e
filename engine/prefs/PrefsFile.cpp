/*
 * Turns a PrefsMap into checksummed text and back. Encode writes the header, one line per entry
 * and a footer; Decode verifies the footer first, then walks the body with a LineReader for each
 * entry. Quote and Quoted mirror each other, as do FloatText and ParseFloat, so a change to one
 * side needs the other. Format errors leave through Fail as an exception with a line number, so no
 * partly filled map is returned.
 */
#include "engine/prefs/PrefsFile.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Exceptions.h"

namespace engine {

namespace {

constexpr std::string_view kFooter = "end ";

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Works one byte value through the reflected CRC-32 polynomial, lowest bit first. For i =
        // 128, seven shifts bring c to 1 and the eighth step gives 0xEDB88320.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::string Hex32(std::uint32_t value) {
    // Eight digits and the terminator. Decode and ParseFloat both insist on exactly eight digits,
    // so the zero padding matters.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(value));
    return buffer;
}

[[noreturn]] void Fail(std::size_t line, std::string_view what) {
    throw FormatException("line " + std::to_string(line) + ": " + std::string(what));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one line's tokens: a kind letter, a quoted key and a value (quoted for strings).
class LineReader {
public:
    LineReader(std::string_view text, std::size_t line) : text(text), line(line) {}

    bool AtEnd() const { return pos >= text.size(); }

    void ExpectSpace() {
        if (pos >= text.size() || text[pos] != ' ') Fail(line, "expected a space");
        ++pos;
    }

    // Stops before a space without consuming it, so a stray one after the last value fails
    // Decode's AtEnd check.
    std::string_view Word() {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ') ++pos;
        if (pos == start) Fail(line, "expected a value");
        return text.substr(start, pos - start);
    }

    // Returns with pos just past the closing quote. An escaped quote is consumed together with its
    // backslash, so it cannot end the string.
    std::string Quoted() {
        if (pos >= text.size() || text[pos] != '"') Fail(line, "expected a quoted string");
        ++pos;
        std::string out;
        while (true) {
            if (pos >= text.size()) Fail(line, "unterminated string");
            const char c = text[pos++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                Fail(line, "raw control character in a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos >= text.size()) Fail(line, "unterminated escape");
            const char e = text[pos++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'x': {
                    // A missing or non-hex digit gives -1 and is refused. The digits 1f give 1 *
                    // 16 + 15 = 31.
                    const int hi = pos < text.size() ? HexDigit(text[pos]) : -1;
                    const int lo = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
                    if (hi < 0 || lo < 0) Fail(line, "bad \\x escape");
                    out.push_back(static_cast<char>(hi * 16 + lo));
                    pos += 2;
                    break;
                }
                default:
                    Fail(line, std::string("unknown escape \\") + e);
            }
        }
    }

private:
    std::string_view text;
    std::size_t line;
    std::size_t pos = 0;
};

// from_chars stops at the first character it cannot use, so the end check is what refuses 12x. An
// empty word or a value out of range, such as 2147483648 for a 32-bit signed integer, fails
// through ec.
template <class Int>
bool ParseWhole(std::string_view word, Int& out, int base = 10) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
    return ec == std::errc() && end == word.data() + word.size();
}

float ParseFloat(std::string_view word, std::size_t line) {
    if (word.starts_with("nan:")) {
        std::uint32_t bits = 0;
        // Four characters of prefix and eight hex digits make 12; nan:7fc00000 is one valid form.
        // Going through the bits keeps the NaN's payload, which a plain nan would lose.
        if (word.size() != 12 || !ParseWhole(word.substr(4), bits, 16)) Fail(line, "bad NaN bits");
        const float value = std::bit_cast<float>(bits);
        if (!std::isnan(value)) Fail(line, "NaN bits that are not a NaN");
        return value;
    }
    if (word == "inf") return INFINITY;
    if (word == "-inf") return -INFINITY;
    float value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars itself accepts spellings such as infinity and nan, so these tests leave the forms
    // handled above as the only ones.
    if (ec != std::errc() || end != word.data() + word.size() || std::isnan(value) || std::isinf(value)) {
        Fail(line, "bad float '" + std::string(word) + "'");
    }
    return value;
}

}  // namespace

std::uint32_t PrefsFile::Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    // Starts from all ones and inverts at the end, as standard CRC-32 does: the text 123456789
    // gives cbf43926, and empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string PrefsFile::Quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    // Backslash, x, two digits and the terminator fill the five bytes.
                    char buffer[5];
                    std::snprintf(buffer, sizeof buffer, "\\x%02x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buffer;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string PrefsFile::FloatText(float value) {
    if (std::isnan(value)) return "nan:" + Hex32(std::bit_cast<std::uint32_t>(value));
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    // Without a precision, to_chars picks the shortest text that reads back exactly, so 0.1f
    // becomes 0.1. It adds no terminator, hence the length from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PrefsFile::Encode(const PrefsMap& values) {
    std::string out;
    out += kHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out += "i " + Quote(key) + ' ' + std::to_string(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            out += "f " + Quote(key) + ' ' + FloatText(*f);
        } else {
            // The last alternative is assumed here: a new type in PrefsValue needs its own branch,
            // or std::get throws.
            out += "s " + Quote(key) + ' ' + Quote(std::get<std::string>(value));
        }
        out += '\n';
    }
    // Taken before the footer is appended, so it covers the header through the last entry's line
    // break, the same range Decode checks.
    const std::uint32_t crc = Crc32(out);
    out += std::string(kFooter) + std::to_string(values.size()) + ' ' + Hex32(crc) + '\n';
    return out;
}

PrefsMap PrefsFile::Decode(std::string_view text) {
    if (text.empty()) Fail(1, "the file is empty");
    if (text.size() < 2 || text.back() != '\n')
        Fail(1, "the file does not end with a complete line (truncated)");
    // The closing line: "end <count> <crc>".
    const std::size_t lastBreak = text.rfind('\n', text.size() - 2);
    // The search starts before the final line break. In ab\ncd\n, six characters long, it goes
    // back from index 4 and finds index 2, so the body is ab\n and the footer cd.
    const std::size_t footerStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    const std::string_view body = text.substr(0, footerStart);
    const std::string_view footer = text.substr(footerStart, text.size() - 1 - footerStart);
    std::size_t lines = 1;
    for (const char c : body) lines += c == '\n';
    if (!footer.starts_with(kFooter)) Fail(lines, "the closing line is missing (truncated)");
    const std::string_view footerRest = footer.substr(kFooter.size());
    const std::size_t space = footerRest.find(' ');
    std::size_t count = 0;
    std::uint32_t crc = 0;
    if (space == std::string_view::npos || !ParseWhole(footerRest.substr(0, space), count) ||
        footerRest.size() - space - 1 != 8 || !ParseWhole(footerRest.substr(space + 1), crc, 16)) {
        Fail(lines, "bad closing line");
    }
    // Checked before any entry is parsed, so damage is reported as damage and not as a misleading
    // syntax error.
    if (Crc32(body) != crc) Fail(lines, "checksum mismatch (the file is damaged)");

    PrefsMap values;
    std::size_t line = 0;
    std::size_t pos = 0;
    while (pos < body.size()) {
        // A body that is not empty ends with a line break, so this find succeeds on each pass.
        const std::size_t end = body.find('\n', pos);
        const std::string_view current = body.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        if (line == 1) {
            if (current != kHeader) Fail(line, "not a preferences file (bad header)");
            continue;
        }
        // Guards current[0] and the substr below against an empty line.
        if (current.size() < 2) Fail(line, "expected an entry");
        const char kind = current[0];
        LineReader reader(current.substr(1), line);
        reader.ExpectSpace();
        std::string key = reader.Quoted();
        reader.ExpectSpace();
        PrefsValue value;
        switch (kind) {
            case 'i': {
                std::int32_t i = 0;
                const std::string_view word = reader.Word();
                if (!ParseWhole(word, i)) Fail(line, "bad integer '" + std::string(word) + "'");
                value = i;
                break;
            }
            case 'f':
                value = ParseFloat(reader.Word(), line);
                break;
            case 's':
                value = reader.Quoted();
                break;
            default:
                Fail(line, std::string("unknown entry kind '") + kind + "'");
        }
        if (!reader.AtEnd()) Fail(line, "unexpected text after the value");
        // emplace keeps the first value when the key exists, so the failed insert must be turned
        // into an error.
        if (!values.emplace(std::move(key), std::move(value)).second) Fail(line, "duplicate key");
    }
    // A text holding only a footer has an empty body, so the loop never reached the header check.
    if (line == 0) Fail(1, "not a preferences file (bad header)");
    if (values.size() != count) Fail(lines, "entry count mismatch");
    return values;
}

}  // namespace engine
