/*
 * Covers a date and time type: its packed binary form, conversion between UTC and local time,
 * formatting, parsing, calendar arithmetic and Unix time. Tests that depend on the local zone use
 * a fixture that puts fixed zone rules into TZ and restores the old setting afterwards; the others
 * do without it. TZ belongs to the whole process, so a change is seen by every thread while such a
 * test runs. Equality compares ticks alone, which is why the kind is checked separately where it
 * matters.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Exceptions.h"
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Runs each test in a fixed local zone (Central European, with daylight saving), restoring
// the process's zone afterwards. POSIX rules, so no zone database is needed.
class DateTimeZoned : public ::testing::Test {
protected:
    // In a POSIX zone the sign is reversed, so -1 means one hour ahead of UTC. Summer time runs
    // from the last Sunday in March to the last Sunday in October, when it ends at 03:00 local
    // time.
    void SetUp() override { SetZone("CET-1CEST,M3.5.0,M10.5.0/3"); }
    void TearDown() override {
        // An unset TZ and an empty one mean different things, so a variable that was absent at the
        // start is removed again.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library may keep using the former zone until it is told to read TZ again.
        tzset();
    }
    // Only the first call records the zone to restore. A test may call this again to change zones,
    // and recording then would save the test's own zone as the original.
    void SetZone(const char* zone) {
        if (!captured_) {
            const char* old = std::getenv("TZ");
            // The text is copied because the pointer from getenv may become invalid once setenv
            // runs.
            if (old != nullptr) saved_ = old;
            captured_ = true;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    // Needed beside the optional, whose empty state alone could mean either not yet recorded or
    // recorded as unset.
    bool captured_ = false;
    std::optional<std::string> saved_;
};

// The quarter second makes a lost fraction visible. The value is UTC, so its ticks do not depend
// on the zone in force when it is built.
const DateTime kSample(2024, 1, 5, 13, 45, 10, 250, DateTimeKind::Utc);

TEST_F(DateTimeZoned, BinaryFormMarksTheKindInTheTopBits) {
    const DateTime utc = kSample;
    // The low 62 bits hold the ticks. Bit 62 marks UTC, no mark means unspecified, and a local
    // value sets the sign bit and so comes out negative.
    EXPECT_EQ(utc.ToBinary(),
              static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.Ticks()) | 0x4000000000000000ULL));
    const DateTime unspecified = DateTime::SpecifyKind(utc, DateTimeKind::Unspecified);
    EXPECT_EQ(unspecified.ToBinary(), utc.Ticks());
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Hour(), 14);  // CET in January
    const std::int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0);
    // A local value is stored by its UTC ticks, here 13:45 and not the local 14:45, so that it
    // still names the same instant when read back.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) & 0x3FFFFFFFFFFFFFFFULL,
              static_cast<std::uint64_t>(utc.Ticks()));
}

TEST_F(DateTimeZoned, BinaryFormRoundTripsEveryKind) {
    // The extremes matter most. Tick 0 in local time is 23:00 UTC on the day before the calendar
    // starts, so the instant to be stored lies below zero ticks and must still come back as 0.
    const std::vector<DateTime> values = {
        kSample,
        DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local),  // summer time
        DateTime(2024, 1, 5, 13, 45, 10, DateTimeKind::Unspecified),
        DateTime(0, DateTimeKind::Local),  // its UTC instant lies before year 1
        DateTime(DateTime::MaxTicks, DateTimeKind::Local),
        DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
        DateTime::MinValue(),
        DateTime::Now(),
        DateTime::UtcNow(),
    };
    for (const DateTime& value : values) {
        SCOPED_TRACE(value.ToString("o"));
        const DateTime back = DateTime::FromBinary(value.ToBinary());
        EXPECT_EQ(back.Ticks(), value.Ticks());
        EXPECT_EQ(back.Kind(), value.Kind());
    }
}

TEST_F(DateTimeZoned, RepeatedHourKeepsItsInstantThroughLocalTime) {
    // 02:30 local happens twice on 2024-10-27: at 00:30 UTC (summer) and 01:30 UTC (winter).
    const DateTime first(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc);
    const DateTime second(2024, 10, 27, 1, 30, 0, DateTimeKind::Utc);
    const DateTime a = first.ToLocalTime(), b = second.ToLocalTime();
    // The ticks are equal, so each value must also remember which pass of the hour it came from.
    // ToUniversalTime, ToBinary and the printed offset all depend on that.
    EXPECT_EQ(a.Ticks(), b.Ticks());
    EXPECT_EQ(a.ToUniversalTime(), first);
    EXPECT_EQ(b.ToUniversalTime(), second);
    EXPECT_NE(a.ToBinary(), b.ToBinary());
    EXPECT_EQ(DateTime::FromBinary(a.ToBinary()).ToUniversalTime(), first);
    EXPECT_EQ(DateTime::FromBinary(b.ToBinary()).ToUniversalTime(), second);
    EXPECT_EQ(a.ToString("HH:mm zzz"), "02:30 +02:00");
    EXPECT_EQ(b.ToString("HH:mm zzz"), "02:30 +01:00");
    // Typed in, the repeated time is taken as standard time; a skipped one too.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(), second);
    // Clocks jump from 02:00 to 03:00 that night. Taking off the standard hour still gives an
    // instant, 01:30 UTC, instead of an error.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc));
}

TEST_F(DateTimeZoned, ConversionsFollowTheZoneAndTheKind) {
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 14);
    // A value without a kind is assumed to be in the opposite form to the one asked for, so both
    // calls shift it by the two summer hours: 12 to 14, and 12 to 10.
    const DateTime unspecified(2024, 7, 1, 12, 0, 0);
    EXPECT_EQ(unspecified.ToLocalTime().Hour(), 14);      // taken as UTC
    EXPECT_EQ(unspecified.ToUniversalTime().Hour(), 10);  // taken as local
    EXPECT_EQ(kSample.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A value already marked local is left alone; a second shift would make it 15:45.
    EXPECT_EQ(kSample.ToLocalTime().ToLocalTime().Ticks(), kSample.ToLocalTime().Ticks());
    // Changing the zone in mid-test shows that conversions follow the zone now in force: five
    // hours behind UTC, 13:45 becomes 08:45.
    SetZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(kSample.ToLocalTime().Hour(), 8);
    EXPECT_EQ(DateTime::FromBinary(kSample.ToLocalTime().ToBinary()).Hour(), 8);
    // The two clocks are read one after the other, so they may differ slightly. A minute of slack
    // still catches an offset that is wrong by an hour.
    EXPECT_LT(std::llabs((DateTime::Now().ToUniversalTime() - DateTime::UtcNow()).Ticks()),
              TimeSpan::TicksPerMinute);
}

TEST_F(DateTimeZoned, IsoUtcFormatAndItsParsing) {
    EXPECT_EQ(kSample.ToString("yyyy-MM-ddTHH:mm:ssZ"), "2024-01-05T13:45:10Z");
    // The trailing Z marks the text as UTC, and without further styles the result is converted to
    // local time, 13:45 to 14:45.
    const DateTime parsed =
        DateTime::ParseExact("2024-01-05T13:45:10Z", "yyyy-MM-ddTHH:mm:ssZ", CultureInfo::Invariant());
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed.Hour(), 14);
    EXPECT_EQ(parsed.ToUniversalTime(),
              DateTime(2024, 1, 5, 13, 45, 10, DateTimeKind::Utc));  // quarter second lost
    const DateTime free = DateTime::Parse("2024-01-05T13:45:10Z");
    EXPECT_EQ(free.Kind(), DateTimeKind::Local);
    EXPECT_EQ(free.Ticks(), parsed.Ticks());
    // Taking off the three-hour offset turns 13:45 into 10:45 UTC, and .25 of a second into 250
    // milliseconds.
    EXPECT_EQ(DateTime::Parse("2024-01-05T13:45:10.25+03:00").ToUniversalTime(),
              DateTime(2024, 1, 5, 10, 45, 10, 250, DateTimeKind::Utc));
    // RoundtripKind keeps the kind named in the text, so there is no shift to local time.
    const DateTime kept = DateTime::ParseExact("2024-01-05T13:45:10Z", "yyyy-MM-ddTHH:mm:ssZ",
                                               CultureInfo::Invariant(), DateTimeStyles::RoundtripKind);
    EXPECT_EQ(kept.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(kept.Hour(), 13);
    // The o pattern writes seven fraction digits, one tick each at the last place, so nothing is
    // lost, unlike with the pattern above that stops at seconds.
    const DateTime roundTrip = DateTime::ParseExact(kSample.ToString("o"), "o", CultureInfo::Invariant(),
                                                    DateTimeStyles::RoundtripKind);
    EXPECT_EQ(roundTrip.Ticks(), kSample.Ticks());
    EXPECT_EQ(roundTrip.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Parse("2024-01-05").Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeZoned, GeneralPatternOfTheCurrentCulture) {
    const DateTime value(2024, 1, 5, 13, 45, 10);
    EXPECT_EQ(value.ToString(), "01/05/2024 13:45:10");
    EXPECT_EQ(value.ToString("G"), "01/05/2024 13:45:10");
    const CultureInfo& de = CultureInfo::GetCulture("de-DE");
    const CultureInfo& us = CultureInfo::GetCulture("en-US");
    EXPECT_EQ(value.ToString("G", de), "05.01.2024 13:45:10");
    EXPECT_EQ(value.ToString("G", us), "1/5/2024 1:45:10 PM");
    for (const CultureInfo* culture : {&CultureInfo::Invariant(), &de, &us}) {
        SCOPED_TRACE(culture->Name());
        // The round trip is exact only because the value has no fraction of a second, which G does
        // not print.
        EXPECT_EQ(DateTime::Parse(value.ToString("G", *culture), *culture), value);
        EXPECT_EQ(DateTime::ParseExact(value.ToString("G", *culture), "G", *culture), value);
    }
    // Makes German the current culture for the rest of the test, so the checks of the default have
    // to come before it.
    ScopedCulture comma(de);
    EXPECT_EQ(value.ToString(), "05.01.2024 13:45:10");
    // One-digit parts are accepted, and under German rules the day comes first: 5 January, not 1
    // May.
    EXPECT_EQ(DateTime::Parse("5.1.2024 9:05:00").ToString("s"), "2024-01-05T09:05:00");
}

TEST(DateTimeFormat, CustomAndStandardPatterns) {
    // Chosen for its edges: hour 0 must print as 12 AM on the 12-hour clock, and 40 ms prints as
    // .040 with fff but as .04 with FFF.
    const DateTime morning(2024, 3, 9, 0, 5, 7, 40);
    const DateTime afternoon(2024, 12, 31, 13, 5, 0, DateTimeKind::Utc);
    // A single letter selects a standard pattern, so d alone is the short date, while %d asks for
    // just the day number. With FFF a zero fraction vanishes together with its point. K prints Z
    // for UTC and nothing for an unspecified kind. Quotes and the backslash let letters through as
    // plain text.
    const std::vector<std::tuple<DateTime, const char*, const char*>> cases = {
        {morning, "yyyy-MM-dd HH:mm:ss.fff", "2024-03-09 00:05:07.040"},
        {morning, "d/M/yy", "9/3/24"},
        {morning, "h:mm tt", "12:05 AM"},
        {afternoon, "h:mm tt", "1:05 PM"},
        {afternoon, "hh:mm t", "01:05 P"},
        {morning, "dddd, MMMM d", "Saturday, March 9"},
        {morning, "ddd MMM", "Sat Mar"},
        {morning, "'Day' d", "Day 9"},
        {morning, "\"at\" H\\h", "at 0h"},
        {morning, "HH:mm:ss.FFF", "00:05:07.04"},
        {DateTime(2024, 3, 9), "HH:mm:ss.FFF", "00:00:00"},
        {morning, "%d", "9"},
        {morning, "yyyyy", "02024"},
        {afternoon, "%K", "Z"},
        {morning, "%K", ""},
        {morning, "s", "2024-03-09T00:05:07"},
        {afternoon, "u", "2024-12-31 13:05:00Z"},
        {afternoon, "r", "Tue, 31 Dec 2024 13:05:00 GMT"},
        {afternoon, "o", "2024-12-31T13:05:00.0000000Z"},
        {morning, "d", "03/09/2024"},
        {morning, "T", "00:05:07"},
        {morning, "D", "Saturday, 09 March 2024"},
        {morning, "g", "03/09/2024 00:05"},
        {morning, "M", "March 09"},
        {morning, "Y", "2024 March"},
    };
    for (const auto& [value, format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(value.ToString(format, CultureInfo::Invariant()), expected);
    }
    EXPECT_EQ(morning.ToString("dddd d. MMMM", CultureInfo::GetCulture("de-DE")), "Samstag 9. M\xC3\xA4rz");
    EXPECT_THROW(morning.ToString("Q", CultureInfo::Invariant()), FormatException);
    EXPECT_THROW(morning.ToString("K", CultureInfo::Invariant()),
                 FormatException);  // one letter = standard format
    // Seven digits already reach a single tick of 100 ns, so an eighth is refused.
    EXPECT_THROW(morning.ToString("ffffffff", CultureInfo::Invariant()), FormatException);
    EXPECT_THROW(morning.ToString("'open", CultureInfo::Invariant()), FormatException);
    EXPECT_EQ(Format(CultureInfo::Invariant(), "{0:yyyy/MM/dd}", morning), "2024/03/09");
}

TEST(DateTimeFormat, ParseFailures) {
    const std::vector<const char*> bad = {"",           "not a date",          "2024-13-01",
                                          "2024-02-30", "2024-01-05T25:00:00", "2024-01-05T10:00:00Zjunk"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Starts from a real date so that the reset to MinValue on failure can be seen.
        DateTime result = DateTime::UtcNow();
        EXPECT_FALSE(DateTime::TryParse(text, result, CultureInfo::Invariant()));
        EXPECT_EQ(result, DateTime::MinValue());
        EXPECT_THROW(DateTime::Parse(text, CultureInfo::Invariant()), FormatException);
    }
    DateTime result;
    EXPECT_FALSE(DateTime::TryParseExact("2024-01-05", "yyyy-MM-ddTHH", result, CultureInfo::Invariant()));
    // A weekday name is checked against the date: 5 January 2024 is a Friday, so Mon fails and Fri
    // passes.
    EXPECT_FALSE(
        DateTime::TryParseExact("Mon 2024-01-05", "ddd yyyy-MM-dd", result, CultureInfo::Invariant()));
    EXPECT_TRUE(
        DateTime::TryParseExact("Fri 2024-01-05", "ddd yyyy-MM-dd", result, CultureInfo::Invariant()));
    // Without a date in the text this style fills in 1 January of year 1 rather than today, which
    // keeps the result predictable.
    EXPECT_TRUE(DateTime::TryParseExact("1:05 PM", "h:mm tt", result, CultureInfo::Invariant(),
                                        DateTimeStyles::NoCurrentDateDefault));
    EXPECT_EQ(result, DateTime(1, 1, 1, 13, 5, 0));
}

TEST(DateTimeCalendar, ComponentsAndArithmetic) {
    const DateTime value = kSample;
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 1);
    EXPECT_EQ(value.Day(), 5);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 10);
    EXPECT_EQ(value.Millisecond(), 250);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(value.Date(), DateTime(2024, 1, 5));
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 13, 45, 10, 250));
    // A second has 10,000,000 ticks, so the last tick of the calendar lies 9,999,999 after
    // 23:59:59.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + 9999999, DateTime::MaxTicks);

    // Adding months or years keeps the day if the target month has it and otherwise takes that
    // month's last day: 31 March 2024 less 13 months is 28 February 2023.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddHours(-1), DateTime(2023, 12, 31, 23, 0, 0));
    // Fractions of the unit count: half a millisecond is 5000 ticks.
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(0.5).Ticks() - DateTime(2024, 1, 1).Ticks(), 5000);
    EXPECT_EQ(value.AddSeconds(30).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan::FromDays(1), DateTime(2024, 2, 29));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc),
              DateTime(2024, 1, 1, DateTimeKind::Local));  // ticks only

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), ArgumentOutOfRangeException);
    // 1e10 days would be 8.64e21 ticks, more than a 64-bit integer holds, so the range has to be
    // judged without relying on a wrapped product.
    EXPECT_THROW(DateTime(2024, 1, 1).AddDays(1e10), ArgumentOutOfRangeException);
}

TEST(DateTimeCalendar, BadComponentsThrow) {
    EXPECT_THROW(DateTime(2024, 2, 30), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    // A century year is a leap year only if it divides by 400, so 2000 has a 29 February and 1900
    // has not.
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1, DateTimeKind::Utc), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
    // One past the last tick still fits below the kind bits, so FromBinary must check the range of
    // the ticks themselves.
    EXPECT_THROW(DateTime::FromBinary(static_cast<std::int64_t>(DateTime::MaxTicks + 1)), ArgumentException);
    // Written out by hand because the exception's parameter name is checked too. 1000 is the first
    // value past the allowed 0 to 999.
    try {
        DateTime(2024, 1, 1, 0, 0, 0, 1000);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "millisecond");
    }
}

TEST(DateTimeCalendar, UnixTimeHelpers) {
    EXPECT_EQ(DateTime::UnixEpoch(), DateTime(1970, 1, 1, DateTimeKind::Utc));
    const DateTime fromMs = DateTime::FromUnixTimeMilliseconds(1704462310250);
    EXPECT_EQ(fromMs, kSample);
    EXPECT_EQ(fromMs.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(kSample.ToUnixTimeMilliseconds(), 1704462310250);
    EXPECT_EQ(kSample.ToUnixTimeSeconds(), 1704462310);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-1).ToString("o"), "1969-12-31T23:59:59.0000000Z");
    // Half a second before the epoch rounds down to -1; cutting off the fraction would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
    // This is the first second of the year 10000, just past the end of the calendar.
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), ArgumentOutOfRangeException);
    // Seconds since the start of the calendar, as the wall-clock helper reports them.
    EXPECT_DOUBLE_EQ(static_cast<double>(DateTime::UnixEpoch().Ticks()) * 1e-7, 62135596800.0);
}

}  // namespace
