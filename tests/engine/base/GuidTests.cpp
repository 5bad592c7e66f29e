/*
 * Checks how Guid converts to and from text and bytes, and how it is generated, compared and
 * hashed. One sample value is parsed once in a test and then pushed through the other forms, so
 * that each printed form must lead back to an equal value. Failed parsing is checked both ways, as
 * a false result that clears the output and as a FormatException.
 */
#include "engine/base/Guid.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace engine;

constexpr const char* kD = "00112233-4455-6677-8899-aabbccddeeff";

TEST(GuidText, AllFormsParseToTheSameValueAndPrintBack) {
    const Guid g = Guid::Parse(kD);
    EXPECT_EQ(g.ToString(), kD);
    EXPECT_EQ(g.ToString("D"), kD);
    EXPECT_EQ(g.ToString("N"), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(g.ToString("B"), "{00112233-4455-6677-8899-aabbccddeeff}");
    EXPECT_EQ(g.ToString("P"), "(00112233-4455-6677-8899-aabbccddeeff)");
    for (const char* form : {"N", "D", "B", "P"}) {
        SCOPED_TRACE(form);
        EXPECT_EQ(Guid::Parse(g.ToString(form)), g);
        EXPECT_EQ(Guid::ParseExact(g.ToString(form), form), g);
    }
    EXPECT_EQ(Guid::Parse("  00112233-4455-6677-8899-AABBCCDDEEFF "), g);  // upper case and blanks
    EXPECT_EQ(Format("{0:N}", g), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_THROW(g.ToString("Q"), FormatException);
}

TEST(GuidText, MalformedTextFails) {
    // The rows are, in order: empty, one digit short, one digit too many, a missing hyphen, a
    // wrong separator, a non-hex letter, brackets that do not match, and parentheses around digits
    // without hyphens.
    const std::vector<const char*> bad = {"",
                                          "00112233-4455-6677-8899-aabbccddeef",
                                          "00112233-4455-6677-8899-aabbccddeeff0",
                                          "0011223344556677-8899-aabbccddeeff",
                                          "00112233-4455-6677-8899_aabbccddeeff",
                                          "g0112233-4455-6677-8899-aabbccddeeff",
                                          "{00112233-4455-6677-8899-aabbccddeeff)",
                                          "(00112233445566778899aabbccddeeff)"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Starting from a non-empty value makes the IsEmpty check below prove that a failed
        // TryParse resets its output.
        Guid result = Guid::NewGuid();
        EXPECT_FALSE(Guid::TryParse(text, result));
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_THROW(Guid::Parse(text), FormatException);
    }
    Guid result;
    // The text is valid in the D form, but the exact variants accept the named form only.
    EXPECT_FALSE(Guid::TryParseExact(kD, "N", result));
    EXPECT_THROW(Guid::ParseExact(kD, "B"), FormatException);
}

TEST(GuidValue, NewGuidsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth,
        // where the variant bits 10xx leave only 8, 9, a or b.
        ASSERT_EQ(text[14], '4') << text;
        ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(GuidValue, DotNetByteOrderComparisonAndHash) {
    const Guid g = Guid::Parse(kD);
    // The first three groups are stored with their lowest byte first, so 00112233 becomes 33 22 11
    // 00, while the last eight bytes keep the order of the text.
    const Guid::Bytes expected = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                  0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(g.ToByteArray(), expected);
    EXPECT_EQ(Guid::FromByteArray(expected), g);

    const Guid low = Guid::Parse("00000000-0000-0000-0000-000000000001");
    const Guid high = Guid::Parse("80000000-0000-0000-0000-000000000000");
    EXPECT_LT(low, high);  // first group compared unsigned
    EXPECT_EQ(low.CompareTo(high), -1);
    EXPECT_EQ(high.CompareTo(high), 0);
    // The first two elements are equal values, so they must also hash alike to collapse into one
    // and leave a size of 2.
    std::unordered_set<Guid> set = {g, Guid::Parse(g.ToString("N")), low};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
