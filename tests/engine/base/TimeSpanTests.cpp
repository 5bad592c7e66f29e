/*
 * Checks TimeSpan as a signed count of ticks: its components and totals, its arithmetic with
 * overflow errors, and its conversion to and from text. Formatting is tested for the constant
 * form, the culture-aware g and G forms and custom patterns. The parser is then tested on
 * hand-written text and on the output of ToString, which must read back to the same span.
 */
#include "engine/base/TimeSpan.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace engine;

TEST(BaseTimeSpan, ComponentsAndTotals) {
    const TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    // 1 day, 2 hours, 3 minutes and 4.5 seconds are 86400 + 7200 + 180 + 4.5 = 93784.5 seconds.
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 93784.5 / 3600);
    const TimeSpan negative = -span;
    // Negating a span gives each component the minus sign, so no component borrows from the next
    // larger one.
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeSpan::FromMinutes(90), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromHours(0.5).Ticks(), 30 * TimeSpan::TicksPerMinute);
    // A tick is 0.0001 milliseconds, so this is half a tick, and it comes out as 0.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 0);  // below a tick
    EXPECT_EQ(TimeSpan::FromTicks(15).Ticks(), 15);
    EXPECT_EQ((TimeSpan::FromDays(1) - TimeSpan::FromHours(1)).TotalHours(), 23);
    EXPECT_EQ(TimeSpan::FromSeconds(10) * 1.5, TimeSpan::FromSeconds(15));
    EXPECT_EQ(TimeSpan::FromSeconds(10) / TimeSpan::FromSeconds(4), 2.5);
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
    EXPECT_EQ(negative.Duration(), span);
}

TEST(BaseTimeSpan, OverflowAndNaNAreErrors) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
    // The range reaches one tick further below zero than above it, so the minimum cannot be
    // negated.
    EXPECT_THROW(-TimeSpan::MinValue(), OverflowException);
    EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    // Parts that are too large for the constructor are reported as a bad argument, while
    // arithmetic and the From functions report overflow.
    EXPECT_THROW(TimeSpan(2147483647, 2147483647, 2147483647, 2147483647, 0), ArgumentOutOfRangeException);
}

TEST(BaseTimeSpan, TextForms) {
    // The empty format equals c: days and fraction appear only when they are not zero, and the
    // fraction then has seven digits. With g the fraction is trimmed, so 500 ms gives .5, while G
    // writes days and all seven digits even when they are zero. In custom patterns ff keeps a
    // fixed number of digits and FFF drops trailing zeros. Custom patterns also leave out the sign
    // and any part they do not name, as hh\:mm\:ss does with the day.
    const std::vector<std::tuple<TimeSpan, const char*, const char*>> cases = {
        {TimeSpan(1, 2, 3, 4, 500), "", "1.02:03:04.5000000"},
        {TimeSpan(0, 1, 30), "c", "00:01:30"},
        {-TimeSpan(0, 1, 30), "", "-00:01:30"},
        {TimeSpan::Zero(), "", "00:00:00"},
        {TimeSpan(1), "c", "00:00:00.0000001"},
        {TimeSpan::MaxValue(), "", "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "", "-10675199.02:48:05.4775808"},
        {TimeSpan(1, 2, 3, 4, 500), "g", "1:2:03:04.5"},
        {TimeSpan(0, 2, 3, 4, 0), "g", "2:03:04"},
        {TimeSpan(0, 2, 3, 4, 0), "G", "0:02:03:04.0000000"},
        {TimeSpan(1, 2, 3, 4, 560), "hh\\:mm\\:ss", "02:03:04"},
        {TimeSpan(1, 2, 3, 4, 560), "d'd 'h'h'", "1d 2h"},
        {TimeSpan(1, 2, 3, 4, 560), "ss\\.ff", "04.56"},
        {TimeSpan(1, 2, 3, 4, 500), "ss\\.FFF", "04.5"},
    };
    for (const auto& [span, format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(span.ToString(format, CultureInfo::Invariant()), expected);
    }
    EXPECT_EQ(TimeSpan(0, 0, 0, 1, 500).ToString("g", CultureInfo::GetCulture("de-DE")), "0:00:01,5");
    EXPECT_THROW(TimeSpan(1).ToString("x", CultureInfo::Invariant()), FormatException);
    EXPECT_THROW(TimeSpan(1).ToString("hh:mm", CultureInfo::Invariant()),
                 FormatException);  // ':' must be escaped
    // Composite formats of the components, as timer texts build them.
    const TimeSpan timer(0, 1, 5, 9, 0);
    // Hours are folded into the minutes, 1 * 60 + 5 = 65, because Minutes alone stops at 59.
    EXPECT_EQ(Format("{0:D2}:{1:D2}", timer.Hours() * 60 + timer.Minutes(), timer.Seconds()), "65:09");
    EXPECT_EQ(Format("{0}", timer), "01:05:09");
}

TEST(BaseTimeSpan, ParseReadsTheConstantForm) {
    // A lone number means days, and two parts mean hours and minutes. With four parts the days may
    // be followed by a colon as well as by a point.
    const std::vector<std::pair<const char*, TimeSpan>> cases = {
        {"1.02:03:04.5", TimeSpan(1, 2, 3, 4, 500)},
        {"00:01:30", TimeSpan(0, 1, 30)},
        {" -1:00 ", -TimeSpan(1, 0, 0)},
        {"5", TimeSpan::FromDays(5)},
        {"1:02:03:04", TimeSpan(1, 2, 3, 4, 0)},
        {"00:00:00.0000001", TimeSpan(1)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TimeSpan::Parse(text), expected);
    }
    for (TimeSpan span : {TimeSpan(1, 2, 3, 4, 500), -TimeSpan(0, 0, 0, 0, 1), TimeSpan::MaxValue()})
        EXPECT_EQ(TimeSpan::Parse(span.ToString()), span);
    EXPECT_THROW(TimeSpan::Parse("abc"), FormatException);
    EXPECT_THROW(TimeSpan::Parse("1:"), FormatException);
    // Well-formed text with a part beyond its limit is an overflow and not a format error: minutes
    // end at 59, hours at 23, and the fraction at seven digits.
    EXPECT_THROW(TimeSpan::Parse("1:60"), OverflowException);
    EXPECT_THROW(TimeSpan::Parse("24:00"), OverflowException);
    EXPECT_THROW(TimeSpan::Parse("0:00:00.12345678"), OverflowException);
    // The non-zero start shows that a failed TryParse resets its output to zero.
    TimeSpan result(5);
    EXPECT_FALSE(TimeSpan::TryParse("1.2.3", result));
    EXPECT_EQ(result, TimeSpan::Zero());
}

}  // namespace
