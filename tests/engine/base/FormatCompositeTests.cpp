/*
 * Checks composite formatting, where items such as {0,6:F1} give an argument's index, an optional
 * width and an optional format. The helper types each offer a different way to become text, and
 * they live outside the engine namespace to show that user types can take part. Malformed text,
 * missing arguments and bad item formats must all end in a FormatException.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace formattest {

// A type formatted through a member taking the item's format string.
struct Meters {
    double value;
    std::string ToString(std::string_view format) const {
        // An item without a format arrives as an empty string, which is replaced by one decimal
        // place.
        return engine::ToString(value, format.empty() ? "0.0" : format) + " m";
    }
};

// A type formatted through a free function found by argument-dependent lookup.
struct Tag {
    int id;
};
std::string ToString(const Tag& tag, std::string_view format) {
    std::string text(1, '#');
    // The call is qualified because the function being defined here would hide the engine's
    // overloads.
    text += engine::ToString(tag.id, format);
    return text;
}

// A type with only a plain ToString(); the item's format is ignored.
struct Plain {
    std::string ToString() const { return "plain"; }
};

// Has no ToString of its own, so it is printed as its underlying number.
enum class Level { First = 1, Second = 2 };

}  // namespace formattest

namespace {

using namespace engine;

TEST(FormatComposite, FillsItemsWithFormatsAndAlignment) {
    EXPECT_EQ(Format("LEVEL {0}", 3), "LEVEL 3");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D2}", 5, 7, 12), "05:07:12");
    EXPECT_EQ(Format("{0}:{1:D2}:{2:D2}", 49, 0, 9), "49:00:09");
    EXPECT_EQ(Format("\\u{0:X4}", 0x31), "\\u0031");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // A positive width pads on the left and a negative one on the right; text longer than the
    // width is kept whole.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{0,1}]", "ab"), "[   ab] [ab   ] [ab]");
    EXPECT_EQ(Format("[{0,6:F1}]", 2.25), "[   2.2]");
    // Spaces are accepted after the index and around the width, though not before the index.
    EXPECT_EQ(Format("[{0 , -4 :D2}]", 7), "[07  ]");
    EXPECT_EQ(Format("[{0,3}]", "\xD0\xB6"), "[  \xD0\xB6]");  // padding counts characters, not bytes
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}", true, 'c', std::string("s"), std::string_view("v"), 1.5f),
              "True|c|s|v|1.5");
    const char* missing = nullptr;
    EXPECT_EQ(Format("<{0}>", missing), "<>");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatComposite, BracesEscapeByDoubling) {
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(Format("}}{{"), "}{");
    // The first closing brace ends the item, and the two that remain form an escaped brace.
    EXPECT_EQ(Format("{{{0}}}", 2), "{2}");
}

TEST(FormatComposite, ExtensibleThroughToString) {
    // The custom pattern 0.0 rounds the tie 2.25 up to 2.3, while F1 gives 2.2 in the alignment
    // check above.
    EXPECT_EQ(Format("{0}", formattest::Meters{2.25}), "2.3 m");
    EXPECT_EQ(Format("{0:F2}", formattest::Meters{2.25}), "2.25 m");
    EXPECT_EQ(Format("{0:D3}", formattest::Tag{7}), "#007");
    EXPECT_EQ(Format("{0:anything}", formattest::Plain{}), "plain");
    EXPECT_EQ(Format("{0}", formattest::Level::Second), "2");
}

TEST(FormatComposite, NumbersUseTheGivenOrCurrentCulture) {
    const CultureInfo& de = CultureInfo::GetCulture("de-DE");
    EXPECT_EQ(Format(de, "{0:F1} {1:N0}", 2.5, 1234567), "2,5 1.234.567");
    EXPECT_EQ(Format("{0:0.0}", 0.5), "0.5");
    ScopedCulture comma(de);
    EXPECT_EQ(Format("{0:0.0}", 0.5), "0,5");
}

TEST(FormatComposite, MalformedTextAndBadIndicesThrow) {
    const std::vector<const char*> malformed = {"{0",    "}",       "{",     "{a}", "{ 0}", "{0,}",
                                                "{0,-}", "{0:x{y}", "{0 1}", "x}y", "{-1}", "{0:F1"};
    for (const char* text : malformed) {
        SCOPED_TRACE(text);
        // One argument is passed so that item 0 exists and the failure comes from the shape of the
        // text.
        EXPECT_THROW(Format(text, 1), FormatException);
    }
    try {
        Format("{1}", 1);
        FAIL() << "index beyond the arguments";
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(),
                  "Index (zero based) must be greater than or equal to zero and less than the size of the "
                  "argument list.");
    }
    EXPECT_THROW(Format("{0}"), FormatException);
    EXPECT_THROW(Format("{0:Q}", 1.0), FormatException);  // bad item format reaches the caller
}

}  // namespace
