// A 128-bit identifier written as .NET writes Guids: "D" (default)
// 00000000-0000-0000-0000-000000000000, "N" without hyphens, "B" in braces, "P" in
// parentheses, lower-case hexadecimal.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    // The bytes in text order (the first byte is the first two hexadecimal digits).
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}
    // Parses any of the "N", "D", "B", "P" forms; throws FormatException otherwise.
    explicit Guid(std::string_view text);

    static constexpr Guid Empty() { return Guid(); }
    // A random (version 4) identifier.
    static Guid NewGuid();

    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // `format` is one of "N", "D", "B", "P" (either case); throws FormatException for text
    // that does not match it.
    static Guid ParseExact(std::string_view text, std::string_view format);
    static bool TryParseExact(std::string_view text, std::string_view format, Guid& result);

    // .NET's byte order: the first three groups little-endian, the rest as written.
    static Guid FromByteArray(const Bytes& dotNetOrder);
    Bytes ToByteArray() const;

    const Bytes& TextOrderBytes() const { return bytes_; }
    bool IsEmpty() const { return *this == Guid(); }

    // "D" when `format` is empty; throws FormatException for an unknown format.
    std::string ToString(std::string_view format = "") const;

    constexpr bool operator==(const Guid&) const = default;
    constexpr auto operator<=>(const Guid&) const = default;
    int CompareTo(const Guid& other) const;
    std::size_t Hash() const;

private:
    Bytes bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    std::size_t operator()(const engine::Guid& g) const noexcept { return g.Hash(); }
};
