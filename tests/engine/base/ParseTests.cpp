/*
 * Checks the parsers for floating-point and integer text: which grammar each NumberStyles value
 * admits, how cultures change the separators, and how failures are reported. The Try functions
 * return false and zero their output, while the throwing ones tell malformed text
 * (FormatException) from values out of range (OverflowException) and from unusable styles
 * (ArgumentException). Round-trip tests feed the output of ToString back through the parsers and
 * compare bit patterns, so formatter and parser are held to each other.
 */
#include "engine/base/Parse.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace engine;

const CultureInfo& Inv() {
    return CultureInfo::Invariant();
}

TEST(ParseNumber, DoublesAcceptTheFloatGrammar) {
    const double inf = std::numeric_limits<double>::infinity();
    // Magnitudes outside the range of a double are not errors here: 1e400 becomes infinity and
    // 1e-400 becomes 0. Rows with 17 digits, such as 0.10000000000000001, must land on the same
    // double as the short literal.
    const std::vector<std::pair<const char*, double>> cases = {
        {"0.1", 0.1},
        {" -1.5e3 ", -1500},
        {"\t1,234.5\n", 1234.5},
        {".5", 0.5},
        {"5.", 5},
        {"+7", 7},
        {"1E-2", 0.01},
        {"1e+2", 100},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"0.10000000000000001", 0.1},
        {"1.0000000000000001E-05", 1e-5},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {" infinity ", inf},
        {"+Infinity", inf},
        {"007", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // No row expects 123, so an output that was left unwritten cannot pass.
        double value = 123;
        ASSERT_TRUE(TryParseDouble(text, value, kFloatStyles, Inv()));
        EXPECT_EQ(value, expected);
        EXPECT_EQ(ParseDouble(text, kFloatStyles, Inv()), expected);
    }
    EXPECT_TRUE(std::isnan(ParseDouble("NaN", kFloatStyles, Inv())));
    // The sign and the lower case are both accepted. NaN compares unequal to itself, which is why
    // isnan is used and these texts are not rows in the table.
    EXPECT_TRUE(std::isnan(ParseDouble("-nan", kFloatStyles, Inv())));
    // Negative zero equals zero in a comparison, so only the sign bit shows that the minus was
    // kept.
    EXPECT_TRUE(std::signbit(ParseDouble("-0", kFloatStyles, Inv())));
}

TEST(ParseNumber, DoubleFailuresReportFormatErrors) {
    // These cover exponents without digits, a second decimal point, a sign that is detached or
    // trailing, parentheses, a hex prefix, inner blanks, a group separator before the first digit,
    // and text left over after a valid start. The trailing sign and the parentheses fail because
    // of the styles passed, as the Number and Any cases further down accept them.
    const std::vector<const char*> bad = {"",    "   ",  "abc", "1e", "1e+",  "1.2.3",     "- 5", "5-",
                                          "(5)", "0x10", "1 2", ",5", "1,5e", "Infinityx", "--1", "1e5.5"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        double value = 123;
        EXPECT_FALSE(TryParseDouble(text, value, kFloatStyles, Inv()));
        EXPECT_EQ(value, 0);
        EXPECT_THROW(ParseDouble(text, kFloatStyles, Inv()), FormatException);
    }
    // Styles narrow the grammar.
    EXPECT_THROW(ParseDouble("1,000", NumberStyles::Float, Inv()), FormatException);
    // Number leaves out exponents but allows a trailing sign, and Any also reads parentheses as a
    // minus.
    EXPECT_THROW(ParseDouble("1e3", NumberStyles::Number, Inv()), FormatException);
    EXPECT_EQ(ParseDouble("5-", NumberStyles::Number, Inv()), -5);
    EXPECT_EQ(ParseDouble("(5)", NumberStyles::Any, Inv()), -5);
    // Hexadecimal styles do not apply to doubles, so the error is about the style argument,
    // whatever the text says.
    EXPECT_THROW(ParseDouble("ff", NumberStyles::HexNumber, Inv()), ArgumentException);
}

TEST(ParseNumber, DoublesRoundTripExactlyThroughG17AndR) {
    // A fixed seed makes a failing value come up again on the next run.
    Random random(1234);
    std::vector<double> values = {0.1,
                                  1.0 / 3,
                                  1e-5,
                                  1e17,
                                  123456.789,
                                  -2.5e-300,
                                  5e-324,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  -0.0};
    for (int i = 0; i < 2000; ++i) {
        // Filling all 64 bits at random spreads the samples over the whole exponent range,
        // including very large and very small values, which a random fraction would hardly reach.
        const std::uint64_t bits = (static_cast<std::uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
        const double d = std::bit_cast<double>(bits);
        // Infinities and NaNs are dropped because the test compares bits, and the text NaN cannot
        // carry the payload of a particular NaN.
        if (std::isfinite(d)) values.push_back(d);
    }
    const CultureInfo& de = CultureInfo::GetCulture("de-DE");
    for (double d : values) {
        for (const char* format : {"R", "G17", ""}) {
            // The list holds pointers because an initializer list cannot have references as
            // elements.
            for (const CultureInfo* culture : {&Inv(), &de}) {
                const std::string text = ToString(d, format, *culture);
                const double back = ParseDouble(text, kFloatStyles, *culture);
                // Comparing bits instead of values also catches a lost minus on -0.0, which would
                // compare equal to 0.0.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d))
                    << text << " (" << format << ", " << culture->Name() << ")";
            }
        }
    }
}

TEST(ParseNumber, FloatsRoundTripThroughShortestAndG9) {
    Random random(99);
    for (int i = 0; i < 2000; ++i) {
        const float f = std::bit_cast<float>(random.NextUInt());
        if (!std::isfinite(f)) continue;
        for (const char* format : {"", "G9"}) {
            const std::string text = ToString(f, format, Inv());
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ParseFloat(text, kFloatStyles, Inv())),
                      std::bit_cast<std::uint32_t>(f))
                << text;
        }
    }
    // Parsed straight to single precision, not through a double.
    EXPECT_EQ(ParseFloat("3.4028236e38", kFloatStyles, Inv()), std::numeric_limits<float>::infinity());
    // The text lies just above 1 + 2^-24, the midpoint between 1 and the next float. Rounding to
    // double first would drop the tail and leave the exact midpoint, which then goes to the even
    // neighbour, 1.0. Only direct rounding gives 1.0000001.
    EXPECT_EQ(ParseFloat("1.00000005960464477539062500001", kFloatStyles, Inv()), 1.0000001f);
}

TEST(ParseNumber, CommaCultureSeparators) {
    const CultureInfo& de = CultureInfo::GetCulture("de-DE");
    EXPECT_EQ(ParseDouble("1.234,5", kFloatStyles, de), 1234.5);
    EXPECT_EQ(ParseDouble("-0,25", kFloatStyles, de), -0.25);
    EXPECT_EQ(ParseDouble("1.5", kFloatStyles, de), 15);  // the point groups digits there
    EXPECT_THROW(ParseDouble("1,2,3", kFloatStyles, de), FormatException);
    // These bytes are the infinity sign in UTF-8, which this culture uses in place of the word.
    EXPECT_EQ(ParseDouble("\xE2\x88\x9E", kFloatStyles, de), std::numeric_limits<double>::infinity());
    const CultureInfo& ru = CultureInfo::GetCulture("ru-RU");
    EXPECT_EQ(ParseDouble("1 234,5", kFloatStyles, ru), 1234.5);  // a blank stands for the no-break space
    // From here on the calls name no culture and so depend on the current one.
    ScopedCulture comma(de);
    EXPECT_EQ(ParseDouble("2,5"), 2.5);
    float f = 0;
    EXPECT_TRUE(TryParseFloat(" 0,1 ", f));
    EXPECT_EQ(f, 0.1f);
}

TEST(ParseNumber, IntegersParseWithRangeChecks) {
    struct Case {
        const char* text;
        bool ok;
        // Failing rows hold 0, the value that a failed parse must leave behind.
        std::int32_t value;
    };
    const std::vector<Case> cases = {
        {"5", true, 5},
        {" -5 ", true, -5},
        {"+7", true, 7},
        {"0042", true, 42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"12 3", false, 0},
        {"x", false, 0},
        {"--1", false, 0},
        {"1,000", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 77, so this shows whether the output was written on success and on
        // failure alike.
        std::int32_t value = 77;
        EXPECT_EQ(TryParseInt32(c.text, value, NumberStyles::Integer, Inv()), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(ParseNumber, IntegerFailuresDistinguishFormatFromOverflow) {
    EXPECT_THROW(ParseInt32("abc", NumberStyles::Integer, Inv()), FormatException);
    EXPECT_THROW(ParseInt32("", NumberStyles::Integer, Inv()), FormatException);
    // EXPECT_THROW cannot look at the message, hence the explicit try. FAIL is reached only when
    // nothing was thrown. The 20-digit number is too large even for 64 bits, and it must still
    // count as overflow and not as bad format.
    try {
        ParseInt32("99999999999999999999", NumberStyles::Integer, Inv());
        FAIL();
    } catch (const OverflowException& e) {
        EXPECT_EQ(e.Message(), "Value was either too large or too small for an Int32.");
    }
    // A minus sign is valid syntax for unsigned types, so -1 is out of range instead of malformed,
    // and -0 is simply 0.
    EXPECT_THROW(ParseUInt32("-1", NumberStyles::Integer, Inv()), OverflowException);
    EXPECT_EQ(ParseUInt32("-0", NumberStyles::Integer, Inv()), 0u);
    EXPECT_THROW(ParseUInt16("65536", NumberStyles::Integer, Inv()), OverflowException);
    EXPECT_THROW(ParseByte("256", NumberStyles::Integer, Inv()), OverflowException);
    EXPECT_EQ(ParseSByte("-128", NumberStyles::Integer, Inv()), -128);
    EXPECT_EQ(ParseInt64("-9223372036854775808", NumberStyles::Integer, Inv()), INT64_MIN);
    EXPECT_THROW(ParseInt64("9223372036854775808", NumberStyles::Integer, Inv()), OverflowException);
    EXPECT_EQ(ParseUInt64("18446744073709551615", NumberStyles::Integer, Inv()), UINT64_MAX);
    EXPECT_THROW(ParseUInt64("18446744073709551616", NumberStyles::Integer, Inv()), OverflowException);
    // Wider styles: group separators, zero fractions and exponents are whole numbers.
    EXPECT_EQ(ParseInt32("1,000", NumberStyles::Number, Inv()), 1000);
    EXPECT_EQ(ParseInt32("1.00", NumberStyles::Number, Inv()), 1);
    // The text fits the grammar, but a non-zero fraction has no integer value, which is reported
    // as overflow.
    EXPECT_THROW(ParseInt32("1.5", NumberStyles::Number, Inv()), OverflowException);
    EXPECT_EQ(ParseInt32("1e3", NumberStyles::Float, Inv()), 1000);
    // The same point that marks decimals in the invariant culture groups digits here, so the
    // result is 1000 and not 1.
    EXPECT_EQ(ParseInt32("1.000", NumberStyles::Number, CultureInfo::GetCulture("de-DE")), 1000);
}

TEST(ParseNumber, HexadecimalIsTheBitPattern) {
    EXPECT_EQ(ParseInt32("FFFFFFFF", NumberStyles::HexNumber, Inv()), -1);
    EXPECT_EQ(ParseInt32(" 7fffffff ", NumberStyles::HexNumber, Inv()), INT32_MAX);
    EXPECT_EQ(ParseUInt16("00ff", NumberStyles::HexNumber, Inv()), 255);
    // Nine hex digits need more than 32 bits. Eight digits with the top bit set are accepted and
    // give a negative number, as FFFFFFFF does above.
    EXPECT_THROW(ParseInt32("1FFFFFFFF", NumberStyles::HexNumber, Inv()), OverflowException);
    EXPECT_THROW(ParseInt32("0x10", NumberStyles::HexNumber, Inv()), FormatException);
    EXPECT_THROW(ParseInt32("-1", NumberStyles::HexNumber, Inv()), FormatException);
    // The hex style cannot be combined with a decimal point, so the call fails although the text
    // alone would be valid.
    EXPECT_THROW(ParseInt32("1", NumberStyles::HexNumber | NumberStyles::AllowDecimalPoint, Inv()),
                 ArgumentException);
}

}  // namespace
