/*
 * Checks the text helpers by plain input and expected output: short number forms, character
 * removal, snake case, replacing a last occurrence, parsing with a default, and searches by
 * predicate. The calls are static and the tests share no data of their own. A rule that runs
 * through them is that unusable input gives a defined result: the text unchanged, the caller's
 * default, or -1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Culture.h"
#include "foundation/text/StringExtension.h"

namespace {

TEST(StringExtensionTest, ShortNumberFormsAcrossMagnitudes) {
    struct Case {
        const char* text;
        const char* shortForm;
    };
    // Digits that do not fit are cut, not rounded: 1234567890 is 1234.57 million and becomes
    // "1234M", not "1235M". One decimal is shown below a hundred units ("12.3k") and none from
    // there on ("123k").
    const Case cases[] = {
        {"7", "7"},
        {"999", "999"},
        {"1000", "1k"},
        {"1500", "1.5k"},
        {"12345", "12.3k"},
        {"12045", "12k"},  // a zero decimal is left out
        {"123456", "123k"},
        {"1234567", "1.2M"},
        {"123456789", "123M"},
        {"1234567890", "1234M"},
        {"Score 2500 of 10000", "Score 2.5k of 10k"},
        {"x1000000y",
         "x1M"
         "y"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::GetShortNumberForm(c.text), c.shortForm) << c.text;
}

TEST(StringExtensionTest, CharacterRemovalKeepsWhatItShould) {
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\r\nc\x01"), "ab\nc");
    EXPECT_EQ(StringExtension::RemoveCharsControl("зуб"), "зуб");  // UTF-8 bytes are not control characters
    EXPECT_EQ(StringExtension::RemoveCharsNewline("a\nb\n"), "ab");
    // The space goes but the tab stays, despite the method's name.
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace(" a b\tc "), "ab\tc");
    EXPECT_EQ(StringExtension::RemoveChars("banana", 'a'), "bnn");
}

TEST(StringExtensionTest, PascalCaseBecomesSnakeCase) {
    EXPECT_EQ(StringExtension::PascalToSnakeCase("PlayerName"), "player_name");
    // A capital at the very start gets no underscore; each later one does, even next to another
    // capital.
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ABTest"), "a_b_test");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("already_snake"), "already_snake");
}

TEST(StringExtensionTest, OnlyTheLastOccurrenceIsReplaced) {
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a.b.c", ".", "/"), "a.b/c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "y"), "abc");
    // An empty search text would match at the end and give "abcy"; the text must come back
    // unchanged instead.
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "", "y"), "abc");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("name(Clone)(Clone)", "(Clone)", ""), "name(Clone)");
}

TEST(StringExtensionTest, ParsingFallsBackToTheDefault) {
    EXPECT_EQ(StringExtension::ParseFloat("2.5", -1), 2.5f);
    EXPECT_EQ(StringExtension::ParseFloat("two", -1), -1.0f);
    EXPECT_EQ(StringExtension::ParseInt(" -42 ", 0), -42);
    // 3000000000 is above the 32-bit limit of 2147483647, so the default 7 comes back rather than
    // a wrapped number.
    EXPECT_EQ(StringExtension::ParseInt("3000000000", 7), 7);
    EXPECT_EQ(StringExtension::ParseUShort("65535", 0), 65535);
    // -1 must not wrap round to 65535.
    EXPECT_EQ(StringExtension::ParseUShort("-1", 9), 9);
    EXPECT_EQ(StringExtension::ParseUShort("", 9), 9);
}

TEST(StringExtensionTest, PredicateSearchesAndEmptiness) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    EXPECT_EQ(StringExtension::IndexOf("ab1c2", isDigit), 2);
    EXPECT_EQ(StringExtension::LastIndexOf("ab1c2", isDigit), 4);
    EXPECT_EQ(StringExtension::IndexOf("abc", isDigit), -1);
    EXPECT_EQ(StringExtension::LastIndexOf("", isDigit), -1);
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::optional<std::string>{}));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

}  // namespace
