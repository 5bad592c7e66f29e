// A version number major.minor[.build[.revision]], as .NET's Version; absent parts are -1.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Version {
public:
    // 0.0
    constexpr Version() = default;
    // Throw ArgumentOutOfRangeException for a negative part.
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);
    // Same as Parse.
    explicit Version(std::string_view text);

    int Major() const { return major_; }
    int Minor() const { return minor_; }
    int Build() const { return build_; }
    int Revision() const { return revision_; }

    // Two to four parts separated by dots, each an integer with optional white space and
    // sign. Fewer or more parts: ArgumentException; a part that is not a number:
    // FormatException; a part too large: OverflowException; a negative part:
    // ArgumentOutOfRangeException.
    static Version Parse(std::string_view text);
    static bool TryParse(std::string_view text, Version& result);

    // Absent parts (-1) sort before present ones.
    int CompareTo(const Version& other) const;
    std::strong_ordering operator<=>(const Version& other) const;
    bool operator==(const Version& other) const = default;

    // All present parts.
    std::string ToString() const;
    // The first `fieldCount` parts; ArgumentException when more are asked than are present.
    std::string ToString(int fieldCount) const;

private:
    int major_ = 0;
    int minor_ = 0;
    int build_ = -1;
    int revision_ = -1;
};

}  // namespace engine

template <>
struct std::hash<engine::Version> {
    std::size_t operator()(const engine::Version& v) const noexcept {
        std::size_t h = static_cast<std::size_t>(v.Major());
        for (int part : {v.Minor(), v.Build(), v.Revision()}) h = h * 31 + static_cast<std::size_t>(part + 1);
        return h;
    }
};
