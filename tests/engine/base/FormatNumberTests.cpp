/*
 * Checks the text that ToString, ToStringGeneral7 and Format produce for doubles, floats, integers
 * and booleans, and how a culture changes it. The larger sets are tables walked by a loop that
 * traces the row at hand, and the smaller ones are single assertions. Calls that pass a culture do
 * not depend on the process-wide current one. Calls without one mostly read the current culture,
 * which ScopedCulture replaces for the length of a block and then puts back.
 */
#include "engine/base/NumberFormat.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Passing this culture explicitly keeps an expectation fixed even while a ScopedCulture has made
// another one current.
const CultureInfo& Inv() {
    return CultureInfo::Invariant();
}

struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(FormatNumber, DoublesMatchDotNetCore) {
    const double inf = std::numeric_limits<double>::infinity();
    // Standard and custom formats break ties differently, so an expectation cannot be carried from
    // one group to the other: -1234.5 under N0 gives -1,234 (even digit), while 1234.5 under #,##0
    // gives 1,235 (away from zero). Rounding also decides the section of a custom pattern: 0.04
    // rounds to 0.0 in the first section, so the third one prints zero. The two trailing commas in
    // #,##0,, divide by a million, turning 1234567 into 1.234567 and then 1. A percent sign
    // multiplies by 100 before rounding, so 0.256 becomes 25.6 and then 26.
    const std::vector<DoubleCase> cases = {
        // Shortest round-trip default and "R".
        {0.1, "", "0.1"},
        {1.0 / 3, "", "0.3333333333333333"},
        {-60, "", "-60"},
        {1e16, "", "10000000000000000"},
        {1e17, "", "1E+17"},
        {1.5e300, "R", "1.5E+300"},
        {0.0001, "", "0.0001"},
        {0.00001, "G", "1E-05"},
        {-0.0, "", "-0"},
        {5e-324, "R", "5E-324"},
        // "G17" as stored doubles use it.
        {0.1, "G17", "0.10000000000000001"},
        {1e-5, "G17", "1.0000000000000001E-05"},
        {1e17, "G17", "1E+17"},
        {123456.789, "G17", "123456.789"},
        {0.3, "g17", "0.29999999999999999"},
        {1234.5, "G4", "1234"},  // ties go to the even digit
        {123456.0, "G2", "1.2E+05"},
        {1.5e-7, "g3", "1.5e-07"},
        // Fixed point and number formats.
        {123.456, "F1", "123.5"},
        {2.25, "F1", "2.2"},    // exact tie: even digit
        {2.675, "F2", "2.67"},  // the double lies below 2.675
        {0.000123, "f10", "0.0001230000"},
        {5.0, "F", "5.00"},
        {-0.0001, "F2", "-0.00"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.5, "N0", "-1,234"},
        {0.5, "P", "50.00 %"},
        {-0.125, "P1", "-12.5 %"},
        {1.5, "E2", "1.50E+000"},
        {-12345.678, "e", "-1.234568e+004"},
        {0.0, "E1", "0.0E+000"},
        // Custom patterns (15 significant digits, then ties away from zero).
        {2.25, "0.0", "2.3"},
        {0.125, "0.##", "0.13"},
        {1.5, "0.00", "1.50"},
        {1234.5, "#,##0", "1,235"},
        {5.0, "00", "05"},
        {0.0, "#", ""},
        {-1.5, "0.0;(0.0)", "(1.5)"},
        {0.0, "0.0;(0.0);zero", "zero"},
        {0.04, "0.0;(0.0);zero", "zero"},
        {0.256, "0%", "26%"},
        {1234567.0, "#,##0,,", "1"},
        {12345.0, "0.###E+0", "1.235E+4"},
        {3.0, "'x='0", "x=3"},
        {-2.0, "0", "-2"},
        // Specials use the culture's symbols whatever the format.
        {std::nan(""), "F2", "NaN"},
        {inf, "", "Infinity"},
        {-inf, "0.0", "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        // All rows share one assertion, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string("format ") + c.format + " expected " + c.expected);
        EXPECT_EQ(ToString(c.value, c.format, Inv()), c.expected);
    }
}

// A float has to be formatted from its own precision: 0.1f widened to double would print extra
// digits in the shortest form instead of 0.1. The switch to exponent form also comes earlier than
// for doubles, with 1e9f already printing as 1E+09 while the double 1e16 is still written out in
// full.
TEST(FormatNumber, FloatsUseSinglePrecisionDigits) {
    const std::vector<std::tuple<float, const char*, const char*>> cases = {
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.33333334"},
        {1e8f, "", "100000000"},
        {1e9f, "", "1E+09"},
        {0.1f, "G9", "0.100000001"},
        {25.6f, "F1", "25.6"},
        {16777216.0f, "G7", "1.677722E+07"},
        {2.5f, "0.0", "2.5"},
        {0.1f, "R", "0.1"},
    };
    for (const auto& [value, format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(ToString(value, format, Inv()), expected);
    }
}

TEST(FormatNumber, GeneralSevenDigitFormIsCultureIndependent) {
    // A comma culture is made current so that a one-argument ToStringGeneral7 that consulted it
    // would print 25,6 and fail below.
    ScopedCulture comma("de-DE");
    const float value = 0.0f + (100.0f - 0.0f) * 0.256f;  // 25.6000004
    EXPECT_EQ(ToStringGeneral7(value), "25.6");
    EXPECT_EQ(ToStringGeneral7(1.0f / 3), "0.3333333");
    // The value has eight digits before the point, one more than the seven available, so it turns
    // to exponent form.
    EXPECT_EQ(ToStringGeneral7(1e7f), "1E+07");
    EXPECT_EQ(ToStringGeneral7(-0.5f), "-0.5");
    // The overload with a culture argument does apply that culture's decimal separator.
    EXPECT_EQ(ToStringGeneral7(value, CultureInfo::Current()), "25,6");
}

TEST(FormatNumber, IntegersMatchDotNet) {
    // The number after D is a minimum digit count: the sign is not counted in it, and longer
    // values such as 123 are not cut.
    EXPECT_EQ(ToString(5, "D2", Inv()), "05");
    EXPECT_EQ(ToString(-5, "D2", Inv()), "-05");
    EXPECT_EQ(ToString(123, "D2", Inv()), "123");
    EXPECT_EQ(ToString(15, "X2", Inv()), "0F");
    EXPECT_EQ(ToString(255, "x", Inv()), "ff");
    EXPECT_EQ(ToString(static_cast<std::uint16_t>(0x31), "X4", Inv()), "0031");
    // Negative values print in hexadecimal as two's complement at the width of the argument's own
    // type, so -1 gives 8 digits as a 32-bit value and 16 as a 64-bit one. For the 8-bit -56 the
    // pattern is 256 - 56 = 200, which is C8.
    EXPECT_EQ(ToString(-1, "X", Inv()), "FFFFFFFF");
    EXPECT_EQ(ToString(std::int64_t{-1}, "X", Inv()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ToString(static_cast<std::int8_t>(-56), "X", Inv()), "C8");
    EXPECT_EQ(ToString(1234567, "N0", Inv()), "1,234,567");
    EXPECT_EQ(ToString(1234, "F1", Inv()), "1234.0");
    EXPECT_EQ(ToString(1234, "N", Inv()), "1,234.00");
    EXPECT_EQ(ToString(12345, "G2", Inv()), "1.2E+04");
    EXPECT_EQ(ToString(12355, "G3", Inv()), "1.24E+04");  // integers round half away from zero
    EXPECT_EQ(ToString(7, "P0", Inv()), "700 %");
    EXPECT_EQ(ToString(42, "000.0", Inv()), "042.0");
    // A precision of 0 means the same as none, so the number is written with all its digits and
    // without an exponent.
    for (const char* general : {"", "G", "g", "G0"}) {
        EXPECT_EQ(ToString(100, general, Inv()), "100") << general;  // trailing zeros stay digits
        EXPECT_EQ(ToString(-1000000, general, Inv()), "-1000000") << general;
        EXPECT_EQ(ToString(0, general, Inv()), "0") << general;
    }
    EXPECT_EQ(Format("LEVEL {0}", 100), "LEVEL 100");
    // The minimum of a signed type has no positive counterpart in that type, so the digits cannot
    // be had by simply negating the value.
    EXPECT_EQ(ToString(std::numeric_limits<std::int32_t>::min(), "", Inv()), "-2147483648");
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min(), "", Inv()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max(), "", Inv()), "18446744073709551615");
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
}

// A letter can be valid for one kind of number only: D and X are refused for doubles and R for
// integers, while Q and Z are not formats at all.
TEST(FormatNumber, BadStandardFormatsThrow) {
    EXPECT_THROW(ToString(1.0, "D2", Inv()), FormatException);
    EXPECT_THROW(ToString(1.0, "X", Inv()), FormatException);
    EXPECT_THROW(ToString(1.0, "Q", Inv()), FormatException);
    EXPECT_THROW(ToString(1, "R", Inv()), FormatException);
    EXPECT_THROW(ToString(1, "Z3", Inv()), FormatException);
}

TEST(FormatCulture, CommaCultureSeparatorsApply) {
    const CultureInfo& de = CultureInfo::GetCulture("de-DE");
    EXPECT_EQ(ToString(1234.5, "N2", de), "1.234,50");
    EXPECT_EQ(ToString(0.1, "G17", de), "0,10000000000000001");
    // The culture changes the decimal separator, but the exponent part keeps its form.
    EXPECT_EQ(ToString(1e-5, "G17", de), "1,0000000000000001E-05");
    EXPECT_EQ(ToString(2.5f, "0.0", de), "2,5");
    EXPECT_EQ(ToString(1234567, "#,##0", de), "1.234.567");
    EXPECT_EQ(ToString(0.5, "P0", de), "50 %");
    const CultureInfo& ru = CultureInfo::GetCulture("ru-RU");
    // The group separator here is the no-break space, bytes C2 A0 in UTF-8. The literal is split
    // after each one because a hex escape takes in every hex digit that follows, so \xA0 joined to
    // 234 would be read as one oversized escape. The last digit is an exact tie, 567.25, and goes
    // to the even 2.
    EXPECT_EQ(ToString(1234567.25, "N1", ru),
              "1\xC2\xA0"
              "234\xC2\xA0"
              "567,2");
    const CultureInfo& us = CultureInfo::GetCulture("en-US");
    // Here the percent sign follows the number directly, unlike the invariant and de-DE forms,
    // which put a blank before it.
    EXPECT_EQ(ToString(0.5, "P0", us), "50%");
}

TEST(FormatCulture, CurrentCultureIsInvariantByDefaultAndScoped) {
    EXPECT_EQ(CultureInfo::Current().Name(), "");
    EXPECT_EQ(ToString(1.5), "1.5");
    {
        ScopedCulture comma("de-DE");
        EXPECT_EQ(CultureInfo::Current().Name(), "de-DE");
        EXPECT_EQ(ToString(1.5), "1,5");
        {
            // Scopes nest: when the inner one ends, the culture of the outer one must return, not
            // the default.
            ScopedCulture inner(CultureInfo::Invariant());
            EXPECT_EQ(ToString(1.5), "1.5");
        }
        EXPECT_EQ(ToString(1.5), "1,5");
    }
    EXPECT_EQ(ToString(1.5), "1.5");
}

TEST(FormatCulture, CustomCulturesCanBeMadeCurrent) {
    NumberFormatInfo numbers;
    numbers.decimalSeparator = std::string(1, '#');
    const CultureInfo custom("x-test", numbers, DateTimeFormatInfo{});
    // Kept outside the block so that the culture can be looked at after the scope that installed
    // it has ended.
    const CultureInfo* adopted = nullptr;
    {
        ScopedCulture scope(custom);
        adopted = &CultureInfo::Current();
        EXPECT_EQ(ToString(0.25), "0#25");
    }
    // The current culture is a copy owned by the process, still valid after scope ends.
    EXPECT_EQ(adopted->Name(), "x-test");
    EXPECT_THROW(CultureInfo::GetCulture("xx-XX"), ArgumentException);
}

}  // namespace
