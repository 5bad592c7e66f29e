/*
 * Validates, parses, compares and prints version numbers of two to four parts. The constructors
 * and both parsers refuse negative parts, which leaves -1 free to mark an absent build or
 * revision; comparison and printing rely on that. Parse and TryParse split the text at the dots
 * and convert the pieces with the invariant culture, the first throwing and the second returning
 * false.
 */
#include "engine/base/Version.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Parse.h"

#include <vector>

namespace engine {

namespace {

constexpr const char* kNegativePart = "Version's parameters must be greater than or equal to zero.";

// Returns the value so that it can be used inside a member initialiser. An explicit -1 is refused
// as well, so callers leave a part out by choosing a shorter constructor.
int CheckPart(int value, const char* name) {
    if (value < 0) throw ArgumentOutOfRangeException(name, kNegativePart);
    return value;
}

// Returns at least one piece and keeps empty ones: "1..2" gives "1", "" and "2". The pieces are
// views into the text and must not outlive it.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        parts.push_back(
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

constexpr const char* kPartNames[] = {"major", "minor", "build", "revision"};

}  // namespace

Version::Version(int major, int minor)
    : major_(CheckPart(major, "major")), minor_(CheckPart(minor, "minor")) {}

Version::Version(int major, int minor, int build)
    : major_(CheckPart(major, "major")),
      minor_(CheckPart(minor, "minor")),
      build_(CheckPart(build, "build")) {}

Version::Version(int major, int minor, int build, int revision)
    : major_(CheckPart(major, "major")),
      minor_(CheckPart(minor, "minor")),
      build_(CheckPart(build, "build")),
      revision_(CheckPart(revision, "revision")) {}

Version::Version(std::string_view text) : Version(Parse(text)) {}

Version Version::Parse(std::string_view text) {
    std::vector<std::string_view> parts = SplitParts(text);
    if (parts.size() < 2 || parts.size() > 4)
        throw ArgumentException("Version string portion was too short or too long.", "input");
    // The starting values stand for missing parts, so "1.2" ends as 1, 2, -1, -1.
    int values[4] = {0, 0, -1, -1};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        values[i] = ParseInt32(parts[i], NumberStyles::Integer, CultureInfo::Invariant());
        // Parts are checked from left to right, so the first bad one decides which exception is
        // thrown.
        if (values[i] < 0) throw ArgumentOutOfRangeException(kPartNames[i], kNegativePart);
    }
    Version v;
    v.major_ = values[0];
    v.minor_ = values[1];
    v.build_ = values[2];
    v.revision_ = values[3];
    return v;
}

bool Version::TryParse(std::string_view text, Version& result) {
    std::vector<std::string_view> parts = SplitParts(text);
    int values[4] = {0, 0, -1, -1};
    bool ok = parts.size() >= 2 && parts.size() <= 4;
    // The count is tested first, which keeps the index within the four values. The loop stops at
    // the first bad part.
    for (std::size_t i = 0; ok && i < parts.size(); ++i)
        ok = TryParseInt32(parts[i], values[i], NumberStyles::Integer, CultureInfo::Invariant()) &&
             values[i] >= 0;
    if (!ok) {
        // On failure the caller gets 0.0, not its previous value.
        result = Version();
        return false;
    }
    result = Version();
    result.major_ = values[0];
    result.minor_ = values[1];
    result.build_ = values[2];
    result.revision_ = values[3];
    return true;
}

int Version::CompareTo(const Version& other) const {
    const int a[] = {major_, minor_, build_, revision_};
    const int b[] = {other.major_, other.minor_, other.build_, other.revision_};
    // The first differing part decides. With -1 for an absent part, 1.2 sorts before 1.2.0, and
    // the two are not equal.
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    int c = CompareTo(other);
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

std::string Version::ToString() const {
    // Testing the build first is enough, because a revision is not set without a build.
    return ToString(build_ == -1 ? 2 : revision_ == -1 ? 3 : 4);
}

std::string Version::ToString(int fieldCount) const {
    switch (fieldCount) {
        case 0:
            return "";
        case 1:
            return std::to_string(major_);
        case 2:
            return std::to_string(major_) + "." + std::to_string(minor_);
        default:
            break;
    }
    // The count itself is judged after the presence of parts, so asking 1.2 for 7 fields reports a
    // limit of 2. The calls with 3 and 4 build on the next shorter form.
    if (build_ == -1) throw ArgumentException("Argument must be between 0 and 2.", "fieldCount");
    if (fieldCount == 3) return ToString(2) + "." + std::to_string(build_);
    if (revision_ == -1) throw ArgumentException("Argument must be between 0 and 3.", "fieldCount");
    if (fieldCount == 4) return ToString(3) + "." + std::to_string(revision_);
    throw ArgumentException("Argument must be between 0 and 4.", "fieldCount");
}

}  // namespace engine
