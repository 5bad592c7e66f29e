/*
 * Converts 128-bit identifiers between text, bytes in text order and the .NET byte order, and also
 * creates, compares and hashes them. Parsing goes through small helpers that report bad text by
 * returning false; the public methods turn that into an exception or a false result. Each text
 * form has a fixed length, and the helpers test it before they index into the text. The stored
 * bytes stay in text order, so printing walks them from front to back.
 */
#include "engine/base/Guid.h"

#include "engine/base/Exceptions.h"

#include <random>

namespace engine {

namespace {

// Returns -1 for anything but a hexadecimal digit, which callers detect as a negative value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs exactly two digits per byte: "7f" becomes 7 * 16 + 15 = 127. On a bad digit the bytes
// before it have already been written, so callers must ignore the output after false.
bool ReadHexBytes(std::string_view text, std::size_t count, std::uint8_t* out) {
    if (text.size() != count * 2) return false;
    for (std::size_t i = 0; i < count; ++i) {
        int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

bool ParseN(std::string_view text, Guid::Bytes& bytes) {
    return ReadHexBytes(text, 16, bytes.data());
}

bool ParseD(std::string_view text, Guid::Bytes& bytes) {
    // The length is tested first so that the four hyphen positions exist: 32 digits and 4 hyphens
    // make 36.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    return ReadHexBytes(text.substr(0, 8), 4, bytes.data()) &&
           ReadHexBytes(text.substr(9, 4), 2, bytes.data() + 4) &&
           ReadHexBytes(text.substr(14, 4), 2, bytes.data() + 6) &&
           ReadHexBytes(text.substr(19, 4), 2, bytes.data() + 8) &&
           ReadHexBytes(text.substr(24, 12), 6, bytes.data() + 10);
}

bool ParseWrapped(std::string_view text, char open, char close, Guid::Bytes& bytes) {
    // The 38 characters are the hyphenated form plus its two delimiters. Testing the length first
    // also keeps front() and back() off an empty view.
    if (text.size() != 38 || text.front() != open || text.back() != close) return false;
    return ParseD(text.substr(1, 36), bytes);
}

std::string_view Trim(std::string_view text) {
    // Strips the space and the ASCII range from tab to carriage return.
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

bool ParseAny(std::string_view text, Guid::Bytes& bytes) {
    text = Trim(text);
    // The forms differ in length or in delimiter, so at most one can match and their order does
    // not affect the result.
    return ParseD(text, bytes) || ParseN(text, bytes) || ParseWrapped(text, '{', '}', bytes) ||
           ParseWrapped(text, '(', ')', bytes);
}

// An unknown letter throws while text that does not match returns false, which keeps the two
// failures apart for the callers.
bool ParseFormat(std::string_view text, char format, Guid::Bytes& bytes) {
    text = Trim(text);
    switch (format) {
        case 'N':
        case 'n':
            return ParseN(text, bytes);
        case 'D':
        case 'd':
            return ParseD(text, bytes);
        case 'B':
        case 'b':
            return ParseWrapped(text, '{', '}', bytes);
        case 'P':
        case 'p':
            return ParseWrapped(text, '(', ')', bytes);
        default:
            break;
    }
    throw FormatException(
        "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
}

constexpr const char* kUnrecognized = "Unrecognized Guid format.";

void AppendHex(std::string& out, const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < count; ++i) {
        // The high half goes first, so A5 is written as "a5".
        out.push_back(kDigits[bytes[i] >> 4]);
        out.push_back(kDigits[bytes[i] & 0xF]);
    }
}

}  // namespace

Guid::Guid(std::string_view text) : Guid(Parse(text)) {}

Guid Guid::NewGuid() {
    // One generator per thread, seeded from the system's entropy source.
    thread_local std::mt19937_64 generator{[] {
        std::random_device device;
        // Eight values are mixed into the seed because a single 32-bit value could start at most
        // 2^32 different sequences.
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }()};
    Bytes bytes;
    // The first number fills bytes 0 to 7 and the second bytes 8 to 15, lowest byte first.
    std::uint64_t a = generator(), b = generator();
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(a >> (8 * i));
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(b >> (8 * i));
    }
    // Keeps the low half and forces the high one, so AB becomes 4B and the third group of the text
    // starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Sets the top two bits to 10, so FF becomes BF and the fourth group starts with 8, 9, a or b.
    // Together the two masks leave 122 random bits.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    Bytes bytes{};
    if (!ParseAny(text, bytes)) throw FormatException(kUnrecognized);
    return Guid(bytes);
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    Bytes bytes{};
    if (!ParseAny(text, bytes)) {
        // The result is overwritten on failure too, so the caller never sees an old value or
        // half-parsed bytes.
        result = Guid();
        return false;
    }
    result = Guid(bytes);
    return true;
}

Guid Guid::ParseExact(std::string_view text, std::string_view format) {
    if (format.size() != 1)
        throw FormatException(
            "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    Bytes bytes{};
    if (!ParseFormat(text, format[0], bytes)) throw FormatException(kUnrecognized);
    return Guid(bytes);
}

bool Guid::TryParseExact(std::string_view text, std::string_view format, Guid& result) {
    Bytes bytes{};
    bool ok = false;
    if (format.size() == 1) {
        // ParseFormat throws for an unknown letter, and this method reports that as false. A
        // format that is not one character long never gets that far and also ends as false.
        try {
            ok = ParseFormat(text, format[0], bytes);
        } catch (const FormatException&) {
            ok = false;
        }
    }
    result = ok ? Guid(bytes) : Guid();
    return ok;
}

// Reverses the first three groups, of 4, 2 and 2 bytes: 33 22 11 00 55 44 77 66 is stored as 00 11
// 22 33 44 55 66 77. The last eight bytes keep their places.
Guid Guid::FromByteArray(const Bytes& b) {
    return Guid(Bytes{b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13],
                      b[14], b[15]});
}

// Applies the same reordering as FromByteArray. Reversing a group twice restores it, so each
// method undoes the other.
Guid::Bytes Guid::ToByteArray() const {
    const Bytes& b = bytes_;
    return Bytes{b[3], b[2], b[1],  b[0],  b[5],  b[4],  b[7],  b[6],
                 b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
}

std::string Guid::ToString(std::string_view format) const {
    // A format longer than one character is mapped to '?', which no case accepts, so it reaches
    // the throw at the end.
    char f = format.empty() ? 'D' : format.size() == 1 ? format[0] : '?';
    std::string out;
    // Room for the longest forms, 36 characters plus two delimiters.
    out.reserve(38);
    auto dashed = [&] {
        AppendHex(out, bytes_.data(), 4);
        out.push_back('-');
        AppendHex(out, bytes_.data() + 4, 2);
        out.push_back('-');
        AppendHex(out, bytes_.data() + 6, 2);
        out.push_back('-');
        AppendHex(out, bytes_.data() + 8, 2);
        out.push_back('-');
        AppendHex(out, bytes_.data() + 10, 6);
    };
    switch (f) {
        case 'N':
        case 'n':
            AppendHex(out, bytes_.data(), 16);
            return out;
        case 'D':
        case 'd':
            dashed();
            return out;
        case 'B':
        case 'b':
            out.push_back('{');
            dashed();
            out.push_back('}');
            return out;
        case 'P':
        case 'p':
            out.push_back('(');
            dashed();
            out.push_back(')');
            return out;
        default:
            break;
    }
    throw FormatException(
        "Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
}

// Compares the bytes in text order as unsigned values, the first difference deciding, and reduces
// the outcome to exactly -1, 0 or 1.
int Guid::CompareTo(const Guid& other) const {
    auto order = *this <=> other;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::size_t Guid::Hash() const {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (std::uint8_t b : bytes_) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    // Where size_t has 32 bits, only the low half of the hash is kept.
    return static_cast<std::size_t>(h);
}

}  // namespace engine
