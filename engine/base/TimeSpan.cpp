/*
 * Builds, combines, prints and reads time intervals held as one signed 64-bit count of 100 ns
 * ticks. Factories and floating-point scaling go through FromUnits, which rejects NaN and
 * out-of-range results before converting to an integer. Printing splits the magnitude into days,
 * hours, minutes, seconds and a seven-digit fraction, then follows a standard format or hands over
 * to FormatCustom. Reading goes through ParseSpan, which reports a status instead of throwing, so
 * that Parse can turn it into an exception and TryParse into false. No state is shared between
 * calls.
 */
#include "engine/base/TimeSpan.h"

#include "engine/base/Exceptions.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";

// Multiplies in double and truncates towards zero, so 1.5 units of 10000 ticks give 15000 ticks.
// Infinity passes the NaN test but fails the range test below.
TimeSpan FromUnits(double value, double ticksPerUnit) {
    if (std::isnan(value))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
    double ticks = value * ticksPerUnit;
    // The bounds are 2^63 and -2^63, both exact as doubles, whereas INT64_MAX is not. Hence >=
    // above and < below: -2^63 itself is a valid tick count, 2^63 is not. The test must precede
    // the cast, which is undefined for values outside the range.
    if (ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) throw OverflowException(kTooLong);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Pads with leading zeros but never cuts: 5 at width 2 gives "05", 123 at width 2 stays "123".
// Callers pass non-negative values, as zeros would otherwise land before the minus sign.
std::string Pad(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

// Seven fraction digits, or `count` of them; `trim` drops trailing zeros ("F" style).
std::string Fraction(std::int64_t fractionTicks, int count, bool trim) {
    // The input is below one second, so padding gives exactly seven digits, and taking a prefix
    // truncates without rounding. For 1234567 ticks and a count of 3 the result is "123"; for
    // 5000000 and 2 it is "50", or "5" when trimmed. A zero fraction trims to an empty string.
    std::string digits = Pad(fractionTicks, 7).substr(0, static_cast<std::size_t>(count));
    if (trim) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    return digits;
}

[[noreturn]] void BadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Walks the pattern from left to right, handling a run of equal letters as one field. The sign is
// not written, so a negative interval prints like its positive counterpart. Separators such as ':'
// have to be quoted or escaped, because an unknown character is a format error.
std::string FormatCustom(const TimeSpan& span, std::string_view format) {
    const std::int64_t ticks = span.Ticks();
    // The magnitude is taken in unsigned arithmetic because that of INT64_MIN, 2^63, does not fit
    // a signed 64-bit integer.
    const std::uint64_t absTicks =
        ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::int64_t days = static_cast<std::int64_t>(absTicks / TimeSpan::TicksPerDay);
    const std::int64_t timeTicks = static_cast<std::int64_t>(absTicks % TimeSpan::TicksPerDay);
    const std::int64_t hours = timeTicks / TimeSpan::TicksPerHour;
    const std::int64_t minutes = timeTicks / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = timeTicks / TimeSpan::TicksPerSecond % 60;
    const std::int64_t fraction = timeTicks % TimeSpan::TicksPerSecond;

    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char ch = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'd':
                if (run > 8) BadFormat();
                // The run length is a minimum width: "ddd" prints 5 days as "005", while "d" still
                // prints 12 days as "12".
                out += Pad(days, static_cast<int>(run));
                i += run;
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) BadFormat();
                std::int64_t v = ch == 'h' ? hours : ch == 'm' ? minutes : seconds;
                out += Pad(v, static_cast<int>(run));
                i += run;
                break;
            }
            case 'f':
            case 'F':
                if (run > 7) BadFormat();
                out += Fraction(fraction, static_cast<int>(run), ch == 'F');
                i += run;
                break;
            case '\'':
            case '"': {
                // Searches for the same kind of quote, so a single quote may stand inside double
                // quotes and the other way round. The run length is ignored here, which makes two
                // adjacent quotes an empty literal.
                std::size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) BadFormat();
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out.push_back(format[i + 1]);
                i += 2;
                break;
            case '%':
                // A percent sign is skipped and the next character is handled as usual. It makes
                // one-letter patterns possible: ToString rejects "d" for its length of one, but
                // "%d" gets here and prints the days.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                ++i;
                break;
            default:
                BadFormat();
        }
    }
    return out;
}

[[noreturn]] void ParseFormatError(std::string_view text) {
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

[[noreturn]] void ParseOverflow(std::string_view text) {
    throw OverflowException(
        "The TimeSpan string '" + std::string(text) +
        "' could not be parsed because at least one of the numeric components is out of range or "
        "contains too many digits.");
}

// Outcome of ParseSpan, kept apart from exceptions so that the throwing and non-throwing entry
// points share one parser.
enum class SpanParse { Ok, Format, Overflow };

// Works in three stages: split the text into digit groups and separators, choose the meaning of
// the groups from the separators alone, then check ranges and add up. A wrong shape is therefore
// reported as Format even if a number is also too large. The result is written only on Ok.
SpanParse ParseSpan(std::string_view text, TimeSpan& result) {
    std::size_t p = 0, n = text.size();
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (p < n && white(text[p])) ++p;
    while (n > p && white(text[n - 1])) --n;
    bool negative = false;
    if (p < n && text[p] == '-') {
        negative = true;
        ++p;
    }
    // Numbers and the separators between them.
    struct Token {
        std::string digits;
        char separatorBefore;
    };
    std::vector<Token> tokens;
    char separator = 0;
    while (p < n) {
        // A digit must follow the start, the minus sign and each separator, so "- 1", "1::2" and
        // "+1" are format errors.
        if (text[p] < '0' || text[p] > '9') return SpanParse::Format;
        std::string digits;
        while (p < n && text[p] >= '0' && text[p] <= '9') digits.push_back(text[p++]);
        tokens.push_back({digits, separator});
        if (p == n) break;
        separator = text[p];
        if (separator != '.' && separator != ':') return SpanParse::Format;
        ++p;
        // A separator at the very end has no number after it.
        if (p == n) return SpanParse::Format;
    }
    // Empty text and a lone minus sign leave no tokens. Five is the longest accepted shape: days,
    // hours, minutes, seconds and fraction.
    if (tokens.empty() || tokens.size() > 5) return SpanParse::Format;

    std::string pattern;
    // Joins the separators into a key, starting at 1 because nothing precedes the first number.
    // "1.02:03:04.5" gives ".::.", which makes 1 the days and 5 the fraction. "1.5" gives "." and
    // matches no shape.
    for (std::size_t i = 1; i < tokens.size(); ++i) pattern.push_back(tokens[i].separatorBefore);
    // An index of -1 marks a component the text does not have.
    int dayIndex = -1, hourIndex = -1, minuteIndex = -1, secondIndex = -1, fractionIndex = -1;
    if (pattern.empty()) {
        dayIndex = 0;
    } else if (pattern == ":") {
        hourIndex = 0, minuteIndex = 1;
    } else if (pattern == "::") {
        hourIndex = 0, minuteIndex = 1, secondIndex = 2;
    } else if (pattern == "::.") {
        hourIndex = 0, minuteIndex = 1, secondIndex = 2, fractionIndex = 3;
    } else if (pattern == ".:") {
        dayIndex = 0, hourIndex = 1, minuteIndex = 2;
    } else if (pattern == ".::") {
        dayIndex = 0, hourIndex = 1, minuteIndex = 2, secondIndex = 3;
    } else if (pattern == ".::.") {
        dayIndex = 0, hourIndex = 1, minuteIndex = 2, secondIndex = 3, fractionIndex = 4;
    } else if (pattern == ":::") {
        dayIndex = 0, hourIndex = 1, minuteIndex = 2, secondIndex = 3;
    } else if (pattern == ":::.") {
        dayIndex = 0, hourIndex = 1, minuteIndex = 2, secondIndex = 3, fractionIndex = 4;
    } else {
        return SpanParse::Format;
    }

    // Reads one component, giving 0 for an absent one. The limit is tested after each digit, so
    // the value cannot overflow however long the digits are: with limit 23, "24" goes 2, then 24,
    // and fails. Leading zeros do no harm.
    auto number = [&](int index, std::int64_t limit, std::int64_t& value) {
        value = 0;
        if (index < 0) return true;
        const std::string& digits = tokens[static_cast<std::size_t>(index)].digits;
        for (char c : digits) {
            value = value * 10 + (c - '0');
            if (value > limit) return false;
        }
        return true;
    };
    std::int64_t days, hours, minutes, seconds;
    // 10675199 is the number of whole days in INT64_MAX ticks. The hour limit holds even without a
    // day part, so "24:00" is an overflow, while "24" means 24 days.
    if (!number(dayIndex, 10675199, days) || !number(hourIndex, 23, hours) ||
        !number(minuteIndex, 59, minutes) || !number(secondIndex, 59, seconds))
        return SpanParse::Overflow;
    std::int64_t fraction = 0;
    if (fractionIndex >= 0) {
        std::string digits = tokens[static_cast<std::size_t>(fractionIndex)].digits;
        if (digits.size() > 7) return SpanParse::Overflow;
        // Zeros are added on the right because the digits are decimal places: "5" becomes
        // "5000000", half a second in ticks. A token holds at least one digit and here at most
        // seven, so the conversion cannot fail.
        digits.append(7 - digits.size(), '0');
        fraction = std::stoll(digits);
    }
    // Days up to 10675199 with a full time part can still pass the limit.
    const long double total =
        static_cast<long double>(days) * TimeSpan::TicksPerDay +
        static_cast<long double>(hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                                 seconds * TimeSpan::TicksPerSecond + fraction);
    // 10675199.02:48:06 ends here although its parts are within their own limits; the largest
    // interval is 10675199.02:48:05.4775807.
    if (total > static_cast<long double>(INT64_MAX)) return SpanParse::Overflow;
    std::int64_t ticks = days * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                         minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    result = TimeSpan(negative ? -ticks : ticks);
    return SpanParse::Ok;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Widened to 64 bits before multiplying, since the hours alone can exceed an int once turned
    // into seconds. Parts may be negative or above their usual range: (1, 90, 0) is 9000 seconds,
    // or 2.5 hours.
    std::int64_t totalSeconds =
        static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds;
    // Compares with the limit divided by the factor, so that the multiplication below cannot
    // overflow.
    if (totalSeconds > INT64_MAX / TicksPerSecond || totalSeconds < INT64_MIN / TicksPerSecond)
        throw ArgumentOutOfRangeException("", kTooLong);
    ticks_ = totalSeconds * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    const long double totalMs =
        ((static_cast<long double>(days) * 86400 + static_cast<long double>(hours) * 3600 +
          static_cast<long double>(minutes) * 60 + seconds) *
             1000 +
         milliseconds);
    // The sum in milliseconds fits 64 bits for all int arguments; it is the step to ticks that can
    // overflow. That product is therefore tested in floating point before the integer version is
    // computed.
    if (totalMs * TicksPerMillisecond > static_cast<long double>(INT64_MAX) ||
        totalMs * TicksPerMillisecond < static_cast<long double>(INT64_MIN))
        throw ArgumentOutOfRangeException("", kTooLong);
    std::int64_t ms = (static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
                       static_cast<std::int64_t>(minutes) * 60 + seconds) *
                          1000 +
                      milliseconds;
    ticks_ = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) {
    return FromUnits(value, static_cast<double>(TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double value) {
    return FromUnits(value, static_cast<double>(TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return FromUnits(value, static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return FromUnits(value, static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromUnits(value, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    // The builtin reports overflow through its return value, whereas a plain signed addition that
    // overflows is undefined behaviour.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == INT64_MIN)
        throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    if (ticks_ == INT64_MIN)
        throw OverflowException(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute value of "
            "TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::operator*(double factor) const {
    // Tested here to name the parameter. A zero interval times infinity also yields NaN, which
    // FromUnits catches.
    if (std::isnan(factor))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "factor");
    // The ticks pass through a double, which is exact up to 2^53 ticks, about 28 years; beyond
    // that the low ticks may be rounded.
    return FromUnits(static_cast<double>(ticks_) * factor, 1.0);
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor))
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "divisor");
    // A zero divisor needs no test of its own: a nonzero interval gives infinity and an
    // OverflowException, a zero interval gives NaN and an ArgumentException.
    return FromUnits(static_cast<double>(ticks_) / divisor, 1.0);
}

std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
    const bool negative = ticks_ < 0;
    const std::uint64_t absTicks =
        negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    const std::int64_t days = static_cast<std::int64_t>(absTicks / TicksPerDay);
    const std::int64_t timeTicks = static_cast<std::int64_t>(absTicks % TicksPerDay);
    const std::int64_t hours = timeTicks / TicksPerHour;
    const std::int64_t minutes = timeTicks / TicksPerMinute % 60;
    const std::int64_t seconds = timeTicks / TicksPerSecond % 60;
    const std::int64_t fraction = timeTicks % TicksPerSecond;
    std::string out = negative ? "-" : "";

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        // The day part is left out when zero, as is the fraction. One day, 2:03:04 and a half
        // prints "1.02:03:04.5000000" here, "1:2:03:04.5" with "g" and "1:02:03:04.5000000" with
        // "G", given a point as the culture's separator.
        if (days != 0) out += std::to_string(days) + ".";
        out += Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
        if (fraction != 0) {
            out.push_back('.');
            out += Pad(fraction, 7);
        }
        return out;
    }
    if (format == "g") {
        if (days != 0) out += std::to_string(days) + ":";
        out += std::to_string(hours) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
        if (fraction != 0) out += culture.DecimalSeparator() + Fraction(fraction, 7, true);
        return out;
    }
    if (format == "G") {
        out += std::to_string(days) + ":" + Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2) +
               culture.DecimalSeparator() + Pad(fraction, 7);
        return out;
    }
    // Single characters are reserved for the standard formats, so an unknown one is an error and
    // not a custom pattern.
    if (format.size() == 1) BadFormat();
    return FormatCustom(*this, format);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    switch (ParseSpan(text, result)) {
        case SpanParse::Ok:
            return result;
        case SpanParse::Format:
            // This helper and the one below are [[noreturn]], so the case does not run on into the
            // next.
            ParseFormatError(text);
        case SpanParse::Overflow:
            ParseOverflow(text);
    }
    return result;
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    TimeSpan value;
    if (ParseSpan(text, value) != SpanParse::Ok) {
        // The output is written on failure too: it becomes zero, not the caller's old value.
        result = TimeSpan();
        return false;
    }
    result = value;
    return true;
}

}  // namespace engine
