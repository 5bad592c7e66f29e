// A date and time of day in ticks of 100 ns since 0001-01-01 00:00, with a kind (UTC,
// local or unspecified), as .NET's DateTime. Comparisons look at the ticks only.
#pragma once

#include "engine/base/Culture.h"
#include "engine/base/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

enum class DateTimeStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowInnerWhite = 4,
    AllowWhiteSpaces = 7,
    NoCurrentDateDefault = 8,
    AdjustToUniversal = 16,
    AssumeLocal = 32,
    AssumeUniversal = 64,
    RoundtripKind = 128,
};

constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<std::uint32_t>(styles) & static_cast<std::uint32_t>(flag)) ==
           static_cast<std::uint32_t>(flag);
}

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;

    constexpr DateTime() = default;
    // Throws ArgumentOutOfRangeException for ticks outside MinTicks..MaxTicks.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throw ArgumentOutOfRangeException for components that name no valid date or time.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }
    // 1970-01-01 00:00:00 UTC.
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    constexpr std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Arithmetic keeps the kind; results outside the range throw ArgumentOutOfRangeException.
    // Fractional amounts are kept to the tick (truncated).
    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(std::int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the length of the resulting month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan value) const;

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }

    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }
    int CompareTo(DateTime other) const { return ticks_ < other.ticks_ ? -1 : ticks_ > other.ticks_ ? 1 : 0; }
    static int Compare(DateTime a, DateTime b) { return a.CompareTo(b); }

    // UTC stays, unspecified is taken as local. Results beyond the range are clamped.
    DateTime ToUniversalTime() const;
    // Local stays, unspecified is taken as UTC. Results beyond the range are clamped.
    DateTime ToLocalTime() const;

    // The 64-bit form: UTC = ticks | 0x4000000000000000, unspecified = ticks, local = the UTC
    // ticks of the instant | 0x8000000000000000 (a negative number).
    std::int64_t ToBinary() const;
    // Throws ArgumentException for data whose ticks fall outside the range.
    static DateTime FromBinary(std::int64_t data);

    // Unix time of the instant (local and unspecified values are converted from local time).
    std::int64_t ToUnixTimeSeconds() const;
    std::int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);            // UTC
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);  // UTC

    // Standard formats ("d", "D", "f", "F", "g", "G" (default), "M", "O", "R", "s", "t", "T",
    // "u", "U", "Y") or a custom pattern ("yyyy-MM-ddTHH:mm:ssZ", "dd.MM.yy hh:mm tt", quoted
    // text, backslash escapes). Throws FormatException for a bad format.
    std::string ToString(std::string_view format = "",
                         const CultureInfo& culture = CultureInfo::Current()) const;

    // Reads ISO 8601 texts ("2024-01-05T13:45:10Z", with fraction or offset) and the
    // culture's general, short date and time patterns. A text with "Z" or an offset gives the
    // same instant as local time (kind Local) unless the styles say otherwise. Parse throws
    // FormatException.
    static DateTime Parse(std::string_view text, const CultureInfo& culture = CultureInfo::Current(),
                          DateTimeStyles styles = DateTimeStyles::AllowWhiteSpaces);
    static bool TryParse(std::string_view text, DateTime& result,
                         const CultureInfo& culture = CultureInfo::Current(),
                         DateTimeStyles styles = DateTimeStyles::AllowWhiteSpaces);
    // Reads text that matches `format` exactly (standard or custom, as ToString takes it). In
    // the format, "Z" stands for a UTC designator and "K" for an optional one or an offset.
    static DateTime ParseExact(std::string_view text, std::string_view format,
                               const CultureInfo& culture = CultureInfo::Current(),
                               DateTimeStyles styles = DateTimeStyles::None);
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                              const CultureInfo& culture = CultureInfo::Current(),
                              DateTimeStyles styles = DateTimeStyles::None);

    // Ticks of a calendar date (no validation beyond what the tables need).
    static std::int64_t DateToTicks(int year, int month, int day);
    static std::int64_t TimeToTicks(int hour, int minute, int second);

private:
    // A local time inside a repeated hour that is the daylight-saving instance.
    static constexpr std::uint8_t kKindLocalAmbiguousDst = 3;
    // Builds a value from checked ticks and a raw kind, ambiguous-DST marker included.
    static DateTime Raw(std::int64_t ticks, std::uint8_t rawKind) {
        DateTime value;
        value.ticks_ = ticks;
        value.kind_ = rawKind;
        return value;
    }
    void GetDate(int& year, int& month, int& day) const;
    bool IsAmbiguousDst() const { return kind_ == kKindLocalAmbiguousDst; }

    std::int64_t ticks_ = 0;
    std::uint8_t kind_ = 0;
};

}  // namespace engine

template <>
struct std::hash<engine::DateTime> {
    std::size_t operator()(const engine::DateTime& t) const noexcept {
        return std::hash<std::int64_t>{}(t.Ticks());
    }
};
