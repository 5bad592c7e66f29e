/*
 * Converts between calendar fields and a single count of ticks, and does date arithmetic, time
 * zone conversion and storage on that count. Public constructors check their input, and later
 * steps build results through Raw, which checks nothing, so each of them must bring its ticks into
 * range first. Calendar fields are not stored but worked out from the ticks on each request. The
 * stored kind has a fourth, internal value for the daylight-saving pass of a repeated local hour;
 * it lets a local time find its way back to the right UTC instant. Zone conversions set and read
 * that marker, while arithmetic drops it.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Exceptions.h"
#include "engine/base/LocalTimeZone.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

// Entry m holds the days before month m + 1, so month m starts at entry m - 1 and its length is
// the difference of the two: February has 59 - 31 = 28 days. The thirteenth entry closes December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPerYear = 365;
// The cycles come to 1461, 36524 and 146097 days: a century loses one leap day, and four centuries
// gain one back.
constexpr int kDaysPer4Years = kDaysPerYear * 4 + 1;
constexpr int kDaysPer100Years = kDaysPer4Years * 25 - 1;
constexpr int kDaysPer400Years = kDaysPer100Years * 4 + 1;

constexpr std::uint64_t kFlagUtc = 0x4000000000000000ULL;
constexpr std::uint64_t kFlagLocal = 0x8000000000000000ULL;
// The low 62 bits hold the ticks and the top two the kind. MaxTicks is below 2^62, so the two
// never overlap.
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;

constexpr std::uint8_t kKindLocal = static_cast<std::uint8_t>(DateTimeKind::Local);

constexpr const char* kDateArithmetic =
    "The added or subtracted value results in an un-representable DateTime.";

[[noreturn]] void ThrowBadYearMonthDay() {
    throw ArgumentOutOfRangeException(
        "", "Year, Month, and Day parameters describe an un-representable DateTime.");
}

[[noreturn]] void ThrowBadHourMinuteSecond() {
    throw ArgumentOutOfRangeException(
        "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
}

// Rejects the internal ambiguous marker too, so a caller cannot bring it in by casting a number to
// the enum.
std::uint8_t CheckedKind(DateTimeKind kind) {
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw ArgumentException("Invalid DateTimeKind value.", "kind");
    return static_cast<std::uint8_t>(kind);
}

std::int64_t CheckedDateTicks(int year, int month, int day) {
    // Year and month are checked before they are used, since IsLeapYear would throw a different
    // error and the month indexes the table.
    if (year < 1 || year > 9999 || month < 1 || month > 12) ThrowBadYearMonthDay();
    const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) ThrowBadYearMonthDay();
    return DateTime::DateToTicks(year, month, day);
}

std::int64_t CheckedTimeTicks(int hour, int minute, int second) {
    // A second of 60 is refused, so leap seconds cannot be expressed.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        ThrowBadHourMinuteSecond();
    return DateTime::TimeToTicks(hour, minute, second);
}

}  // namespace

// The kind is checked in the initialiser list, so a bad kind is reported before bad ticks.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(CheckedKind(kind)) {
    if (ticks < MinTicks || ticks > MaxTicks)
        throw ArgumentOutOfRangeException(
            "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(CheckedDateTicks(year, month, day)), kind_(CheckedKind(kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(CheckedDateTicks(year, month, day) + CheckedTimeTicks(hour, minute, second)),
      kind_(CheckedKind(kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(CheckedDateTicks(year, month, day) + CheckedTimeTicks(hour, minute, second)),
      kind_(CheckedKind(kind)) {
    if (millisecond < 0 || millisecond >= 1000)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    ticks_ += static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
    if (ticks_ > MaxTicks)
        throw ArgumentException(
            "Combination of arguments to the DateTime constructor is out of the legal range.");
}

std::int64_t DateTime::DateToTicks(int year, int month, int day) {
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    std::int64_t y = year - 1;
    // Counts whole days since 0001-01-01: the full years before this one, their leap days, then
    // the days within the year. For 1970-01-01, y is 1969 and the sum is 718685 + 492 - 19 + 4 =
    // 719162 days, which gives UnixEpochTicks.
    std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::int64_t DateTime::TimeToTicks(int hour, int minute, int second) {
    // Widened to 64 bits before multiplying.
    return (static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second) *
           TimeSpan::TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999)
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

// Relabels the same clock reading without converting it, and loses the ambiguous marker.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) {
    return DateTime(value.ticks_, kind);
}

DateTime DateTime::UtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A ratio of 1/10000000 second is one tick, so the clock's own resolution does not matter;
    // anything finer is cut off.
    const std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch)
            .count();
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// Hides the ambiguous marker: callers see plain Local.
DateTimeKind DateTime::Kind() const {
    return kind_ == kKindLocalAmbiguousDst ? DateTimeKind::Local : static_cast<DateTimeKind>(kind_);
}

// Peels off 400-, 100-, 4- and 1-year cycles from the day number, leaving the zero-based day of
// the year in n, then looks up the month.
void DateTime::GetDate(int& year, int& month, int& day) const {
    int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
    int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4, though it still
    // belongs to the fourth century. Without the cap it would land in the next year.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / kDaysPerYear;
    // The same happens on day 366 of a leap year: 1460 / 365 gives 4.
    if (y1 == 4) y1 = 3;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * kDaysPerYear;
    // The fourth year of a group is a leap year, except in the last group of a century (y4 is 24),
    // unless that century ends the 400 years: 1900 is not leap, 2000 is.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 gives a first guess that is never too late, and
    // the loop only steps forward. In a common year n = 59 starts at month 2, moves to 3 and gives
    // 1 March.
    int m = (n >> 5) + 1;
    while (n >= days[m]) m++;
    month = m;
    day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
    int y, m, d;
    GetDate(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    GetDate(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    GetDate(y, m, d);
    return d;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, hence the 1 added. For 1970-01-01, 719163 % 7 is 4, a
    // Thursday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    GetDate(y, m, d);
    const int* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return days[m - 1] + d;
}

DateTime DateTime::Date() const {
    // Passing Kind() instead of the raw kind drops the ambiguous marker, which described the old
    // time of day.
    return Raw(ticks_ - ticks_ % TimeSpan::TicksPerDay, static_cast<std::uint8_t>(Kind()));
}

DateTime DateTime::AddTicks(std::int64_t value) const {
    // Compares against the room left on each side, so the sum is not formed until it is known to
    // fit.
    if (value > MaxTicks - ticks_ || value < -ticks_)
        throw ArgumentOutOfRangeException("value", kDateArithmetic);
    return Raw(ticks_ + value, static_cast<std::uint8_t>(Kind()));
}

DateTime DateTime::Add(TimeSpan value) const {
    return AddTicks(value.Ticks());
}

DateTime DateTime::Subtract(TimeSpan value) const {
    const std::int64_t t = value.Ticks();
    // The bounds mirror those of AddTicks. Subtracting directly avoids negating the amount, which
    // INT64_MIN would not survive.
    if (t == INT64_MIN || t < ticks_ - MaxTicks || t > ticks_)
        throw ArgumentOutOfRangeException("value", kDateArithmetic);
    return Raw(ticks_ - t, static_cast<std::uint8_t>(Kind()));
}

namespace {

std::int64_t UnitsToTicks(double value, double maxUnits, std::int64_t ticksPerUnit) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(std::fabs(value) <= maxUnits)) throw ArgumentOutOfRangeException("value", kDateArithmetic);
    // Whole units are multiplied as integers because a large tick count exceeds what a double
    // holds exactly; only the fraction goes through floating point. 1.5 days is 864000000000 +
    // 432000000000 ticks, and -1.5 splits into -1 and -0.5.
    double integral = std::trunc(value);
    double fraction = value - integral;
    return static_cast<std::int64_t>(integral) * ticksPerUnit +
           static_cast<std::int64_t>(fraction * static_cast<double>(ticksPerUnit));
}

// The days from 0001-01-01 to the end of 9999. No valid shift is longer, and the limit keeps the
// tick product well within 64 bits.
constexpr double kMaxDays = 3652059;

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 86400000.0, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 86400.0, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 1440.0, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays * 24.0, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(UnitsToTicks(value, kMaxDays, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    // Bounding the count first keeps the int sums below from overflowing.
    if (months < -120000 || months > 120000)
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    int y, m, d;
    GetDate(y, m, d);
    // Zero-based month counted from January of the current year; it may be negative or run past
    // 11.
    int i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division truncates towards zero, so negative months need their own formulas. One month
        // back from January gives i = -1, hence month 12 and (-12) / 12 = -1 year; i = -12 gives
        // month 1 of that same year.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("months", kDateArithmetic);
    int daysInMonth = DaysInMonth(y, m);
    // 31 January plus one month becomes 28 or 29 February. The lost days do not come back when the
    // months are subtracted again.
    if (d > daysInMonth) d = daysInMonth;
    return Raw(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, static_cast<std::uint8_t>(Kind()));
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000)
        throw ArgumentOutOfRangeException("years", "Years value must be between +/-10000.");
    int y, m, d;
    GetDate(y, m, d);
    y += years;
    // Must come before IsLeapYear, which would throw under another parameter name.
    if (y < 1 || y > 9999) throw ArgumentOutOfRangeException("years", kDateArithmetic);
    // 29 February 2024 plus one year is 28 February 2025.
    if (m == 2 && d == 29 && !IsLeapYear(y)) d = 28;
    return Raw(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, static_cast<std::uint8_t>(Kind()));
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) return *this;
    // In a repeated hour the same local ticks stand for two instants; the marker tells the lookup
    // which one is meant.
    std::int64_t offset = LocalTimeZone::UtcOffsetFromLocal(ticks_, IsAmbiguousDst()).Ticks();
    std::int64_t utc = ticks_ - offset;
    if (utc > MaxTicks) utc = MaxTicks;
    if (utc < MinTicks) utc = MinTicks;
    return Raw(utc, static_cast<std::uint8_t>(DateTimeKind::Utc));
}

DateTime DateTime::ToLocalTime() const {
    // Returning the value itself also keeps the ambiguous marker.
    if (Kind() == DateTimeKind::Local) return *this;
    bool ambiguousDst = false;
    std::int64_t offset = LocalTimeZone::UtcOffsetFromUtc(ticks_, &ambiguousDst).Ticks();
    std::int64_t local = ticks_ + offset;
    if (local > MaxTicks) return Raw(MaxTicks, static_cast<std::uint8_t>(DateTimeKind::Local));
    if (local < MinTicks) return Raw(MinTicks, static_cast<std::uint8_t>(DateTimeKind::Local));
    // Records which pass of a repeated hour this is, so that ToUniversalTime can undo the
    // conversion.
    return Raw(local, ambiguousDst ? kKindLocalAmbiguousDst : kKindLocal);
}

std::int64_t DateTime::ToBinary() const {
    switch (Kind()) {
        case DateTimeKind::Utc:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kFlagUtc);
        case DateTimeKind::Unspecified:
            return ticks_;
        case DateTimeKind::Local:
            break;
    }
    std::int64_t offset = LocalTimeZone::UtcOffsetFromLocal(ticks_, IsAmbiguousDst()).Ticks();
    // Not clamped, unlike ToUniversalTime, so local times close to either end of the range keep
    // their exact offset.
    std::int64_t stored = ticks_ - offset;
    // Local midnight of 0001-01-01 in a zone one hour ahead of UTC gives -36000000000. It is
    // stored as that much below 2^62, which leaves the two top bits free.
    if (stored < 0) stored = kTicksCeiling + stored;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kFlagLocal);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    const std::uint64_t raw = static_cast<std::uint64_t>(data);
    // Tested before the UTC flag, so data with both bits set is read as local.
    if ((raw & kFlagLocal) != 0) {
        std::int64_t ticks = static_cast<std::int64_t>(raw & kTicksMask);
        // Negative UTC ticks were stored at the top of the range.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        bool ambiguousDst = false;
        std::int64_t offset;
        // The zone is asked only about ticks within the range; instants outside it borrow the
        // offset of the nearer end.
        if (ticks < MinTicks)
            offset = LocalTimeZone::UtcOffsetFromUtc(MinTicks).Ticks();
        else if (ticks > MaxTicks)
            offset = LocalTimeZone::UtcOffsetFromUtc(MaxTicks).Ticks();
        else
            offset = LocalTimeZone::UtcOffsetFromUtc(ticks, &ambiguousDst).Ticks();
        // Uses this machine's zone, so data written in another zone keeps its instant but may show
        // another clock time.
        ticks += offset;
        // Times just before the start wrap around, as .NET does for times of day.
        if (ticks < 0) ticks += TimeSpan::TicksPerDay;
        if (ticks < MinTicks || ticks > MaxTicks)
            throw ArgumentException(
                "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
                "DateTime.MaxValue.Ticks.",
                "dateData");
        return Raw(ticks, ambiguousDst ? kKindLocalAmbiguousDst : kKindLocal);
    }
    const std::int64_t ticks = static_cast<std::int64_t>(raw & kTicksMask);
    if (ticks > MaxTicks)
        throw ArgumentException(
            "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
            "DateTime.MaxValue.Ticks.",
            "dateData");
    return DateTime(ticks, (raw & kFlagUtc) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    std::int64_t utc = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t ms = utc / TimeSpan::TicksPerMillisecond;
    // Division rounds towards zero, so times before 1970 need a step down: one tick before the
    // epoch gives 0 with remainder -1, and becomes -1.
    if (utc % TimeSpan::TicksPerMillisecond < 0) --ms;
    return ms;
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    std::int64_t utc = ToUniversalTime().ticks_ - UnixEpochTicks;
    std::int64_t s = utc / TimeSpan::TicksPerSecond;
    // Rounds down as well, so half a second before the epoch is -1, not 0.
    if (utc % TimeSpan::TicksPerSecond < 0) --s;
    return s;
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // The first second of year 1 and the last second of year 9999. The check also keeps the
    // multiplication below from overflowing.
    constexpr std::int64_t kMin = -62135596800LL, kMax = 253402300799LL;
    if (seconds < kMin || seconds > kMax)
        throw ArgumentOutOfRangeException(
            "seconds", "Valid values are between -62135596800 and 253402300799, inclusive.");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    // The upper bound ends in 999 to take in the last full millisecond of 9999.
    constexpr std::int64_t kMin = -62135596800000LL, kMax = 253402300799999LL;
    if (milliseconds < kMin || milliseconds > kMax)
        throw ArgumentOutOfRangeException(
            "milliseconds", "Valid values are between -62135596800000 and 253402300799999, inclusive.");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

}  // namespace engine
