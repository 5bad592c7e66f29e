/*
 * Checks Version parsing, ordering, hashing and printing for two to four numeric parts. A part
 * that was not given is stored as -1, and the rest follows from that: it sorts before an explicit
 * 0, makes versions unequal, and cannot be printed. Parsing errors are sorted by exception type,
 * so that each kind of malformed text keeps its own error.
 */
#include "engine/base/Version.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

TEST(VersionParse, TwoToFourParts) {
    const Version two = Version::Parse("1.2");
    EXPECT_EQ(two.Major(), 1);
    EXPECT_EQ(two.Minor(), 2);
    EXPECT_EQ(two.Build(), -1);
    EXPECT_EQ(two.Revision(), -1);
    EXPECT_EQ(Version::Parse("1.2.3"), Version(1, 2, 3));
    EXPECT_EQ(Version::Parse("1.2.3.4"), Version(1, 2, 3, 4));
    // Blanks and a plus sign are accepted around each part, as in ordinary integer parsing.
    EXPECT_EQ(Version::Parse(" 1 . +2 "), Version(1, 2));  // parts read as integers
    EXPECT_EQ(Version::Parse("0.0.0.0").ToString(), "0.0.0.0");
    EXPECT_EQ(Version("2147483647.0").Major(), 2147483647);
}

TEST(VersionParse, MalformedTextFailsWithTheDotNetErrorKinds) {
    // Names the exception expected from Parse, so that one table can cover all four outcomes.
    enum class Kind { Argument, Format, Overflow, OutOfRange };
    const std::vector<std::pair<const char*, Kind>> cases = {
        {"", Kind::Argument},       {"1", Kind::Argument},      {"1.2.3.4.5", Kind::Argument},
        {"1.a", Kind::Format},      {"1..2", Kind::Format},     {"1.2.", Kind::Format},
        {"v1.2", Kind::Format},     {"1.2 3", Kind::Format},    {"1.99999999999", Kind::Overflow},
        {"1.-2", Kind::OutOfRange}, {"-1.0", Kind::OutOfRange},
    };
    for (const auto& [text, kind] : cases) {
        SCOPED_TRACE(text);
        // The start value 9.9 differs from the default one, so the comparison below proves that a
        // failed TryParse resets its output.
        Version result(9, 9);
        EXPECT_FALSE(Version::TryParse(text, result));
        EXPECT_EQ(result, Version());
        try {
            Version::Parse(text);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& e) {
            EXPECT_EQ(kind, Kind::OutOfRange);
            EXPECT_TRUE(e.ParamName() == "major" || e.ParamName() == "minor") << e.ParamName();
        } catch (const ArgumentException& e) {
            EXPECT_EQ(kind, Kind::Argument);
            EXPECT_EQ(e.Message(), "Version string portion was too short or too long. (Parameter 'input')");
        } catch (const FormatException&) {
            EXPECT_EQ(kind, Kind::Format);
        } catch (const OverflowException&) {
            EXPECT_EQ(kind, Kind::Overflow);
        }
    }
    EXPECT_THROW(Version(1, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Version(1, 2, 3, -4), ArgumentOutOfRangeException);
}

TEST(VersionCompare, AbsentPartsSortFirst) {
    // Neighbours differ in one respect each: 1.2 precedes 1.2.0 because -1 is less than 0, and 1.9
    // precedes 1.10 because parts compare as numbers and not as text.
    const std::vector<Version> ascending = {Version(1, 2),    Version(1, 2, 0), Version(1, 2, 0, 0),
                                            Version(1, 2, 1), Version(1, 9),    Version(1, 10),
                                            Version(2, 0)};
    // Writing i + 1 < size avoids subtracting from an unsigned size, which would wrap round for an
    // empty list.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE(ascending[i].ToString());
        EXPECT_LT(ascending[i], ascending[i + 1]);
        EXPECT_EQ(ascending[i].CompareTo(ascending[i + 1]), -1);
        EXPECT_EQ(ascending[i + 1].CompareTo(ascending[i]), 1);
    }
    EXPECT_EQ(Version(1, 2).CompareTo(Version::Parse("1.2")), 0);
    EXPECT_NE(Version(1, 2), Version(1, 2, 0));
    // The hash has to take in the absent part too, or these two unequal versions would collide.
    EXPECT_NE(std::hash<Version>{}(Version(1, 2)), std::hash<Version>{}(Version(1, 2, 0)));
}

TEST(VersionText, FieldCounts) {
    const Version v(1, 2, 3);
    EXPECT_EQ(v.ToString(), "1.2.3");
    EXPECT_EQ(v.ToString(0), "");
    EXPECT_EQ(v.ToString(1), "1");
    EXPECT_EQ(v.ToString(2), "1.2");
    EXPECT_EQ(v.ToString(3), "1.2.3");
    // Asking for more parts than the version has is an error, not a cue to fill in zeros: this one
    // has three parts, and the next has two.
    EXPECT_THROW(v.ToString(4), ArgumentException);
    EXPECT_THROW(Version(1, 2).ToString(3), ArgumentException);
    EXPECT_EQ(Version(1, 2, 3, 4).ToString(4), "1.2.3.4");
    EXPECT_THROW(Version(1, 2, 3, 4).ToString(5), ArgumentException);
}

}  // namespace
