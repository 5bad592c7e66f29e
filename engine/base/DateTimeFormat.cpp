// Text forms of DateTime: .NET standard and custom patterns, both ways.
#include "engine/base/DateTime.h"

#include "engine/base/Exceptions.h"
#include "engine/base/LocalTimeZone.h"

#include <optional>
#include <vector>

namespace engine {

namespace {

// Turns DateTime values into text and text back into values, using one pattern language that each
// direction walks with its own loop. Formatting expands a one-letter format with ExpandStandard,
// chooses culture or invariant names, and appends output in FormatCustom. Parsing tries one given
// pattern or a list of candidates: MatchPattern moves a cursor through the text and collects
// fields in ParsedParts, then Finish validates them, fills gaps and applies the time zone styles.
// Each attempt starts with a fresh cursor and fresh parts, so a failed candidate leaves nothing
// behind. A specifier changed in one loop usually needs the same change in the other.
constexpr const char* kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
// GMT must stay quoted, because a bare M is the month specifier and would print as a number in the
// middle of the word.
constexpr const char* kRfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
// Quoted separators are copied as they stand, while a bare ':' or '/' would be replaced by the
// separator of the format info in use.
constexpr const char* kSortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr const char* kUniversalSortablePattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";

[[noreturn]] void BadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Zero-fills to at least `width` digits and never cuts longer numbers. The sign is added after
// padding and not counted, so Pad(-5, 2) gives "-05".
std::string Pad(std::int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Length of the run of equal characters at `pos`, which is how "d", "dd" and "ddd" are told apart.
// Needs pos < format.size(); the result is at least 1, so loops that advance by it make progress.
std::size_t RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == format[pos]) ++n;
    return n;
}

// Quoted text starting at `pos` (the quote); returns the index after the closing quote.
std::size_t ReadQuoted(std::string_view format, std::size_t pos, std::string& out) {
    const char quote = format[pos];
    std::size_t i = pos + 1;
    while (i < format.size() && format[i] != quote) {
        // A backslash takes the next character literally, so an escaped quote does not end the
        // text. A backslash at the very end has nothing to escape and throws.
        if (format[i] == '\\') {
            if (i + 1 >= format.size()) BadFormat();
            ++i;
        }
        out.push_back(format[i++]);
    }
    if (i >= format.size()) BadFormat();  // no closing quote
    return i + 1;
}

// Offset of a local (or unspecified, taken as local) value; zero for UTC. Going through
// ToUniversalTime keeps the right offset inside a repeated hour.
std::int64_t LocalOffset(const DateTime& value) {
    // The other kinds fall through to the zone lookup, so an Unspecified value is shown with the
    // local zone's offset.
    if (value.Kind() == DateTimeKind::Utc) return 0;
    // Near the ends of the range the conversion clamps, so ask the zone directly.
    if (value.Ticks() < TimeSpan::TicksPerDay || value.Ticks() > DateTime::MaxTicks - TimeSpan::TicksPerDay)
        return LocalTimeZone::UtcOffsetFromLocal(value.Ticks()).Ticks();
    // Local clock time minus UTC is the offset: 14:00 local with 12:00 UTC gives +2 hours in
    // ticks.
    return value.Ticks() - value.ToUniversalTime().Ticks();
}

// The token length picks the detail. For minus three and a half hours, length 1 gives "-3", length
// 2 gives "-03" and length 3 or more gives "-03:30". The sign is taken from the whole offset
// before splitting, so minus thirty minutes still prints as "-00:30".
std::string OffsetText(std::int64_t offsetTicks, int tokenLength) {
    std::string sign = offsetTicks < 0 ? "-" : "+";
    std::int64_t abs = offsetTicks < 0 ? -offsetTicks : offsetTicks;
    std::int64_t hours = abs / TimeSpan::TicksPerHour;
    std::int64_t minutes = abs / TimeSpan::TicksPerMinute % 60;
    if (tokenLength <= 1) return sign + std::to_string(hours);
    if (tokenLength == 2) return sign + Pad(hours, 2);
    return sign + Pad(hours, 2) + ":" + Pad(minutes, 2);
}

// Standard one-letter formats as patterns; `toUtc` when the value is shown as UTC.
std::optional<std::string> ExpandStandard(char letter, const DateTimeFormatInfo& dtf, bool& invariant,
                                          bool& toUtc) {
    // Both flags are reset first, so a caller can rely on them for every letter. `invariant` asks
    // the caller to switch to the invariant names and separators; this function only reports it.
    invariant = false;
    toUtc = false;
    switch (letter) {
        case 'd':
            return dtf.shortDatePattern;
        case 'D':
            return dtf.longDatePattern;
        case 'f':
            return dtf.longDatePattern + " " + dtf.shortTimePattern;
        case 'F':
            return dtf.FullDateTimePattern();
        case 'g':
            return dtf.GeneralShortPattern();
        case 'G':
            return dtf.GeneralLongPattern();
        case 'm':
        case 'M':
            return dtf.monthDayPattern;
        case 'o':
        case 'O':
            invariant = true;
            return std::string(kRoundTripPattern);
        case 'r':
        case 'R':
            invariant = true;
            toUtc = true;
            return std::string(kRfc1123Pattern);
        case 's':
            invariant = true;
            return std::string(kSortablePattern);
        case 't':
            return dtf.shortTimePattern;
        case 'T':
            return dtf.longTimePattern;
        case 'u':
            invariant = true;
            return std::string(kUniversalSortablePattern);
        case 'U':
            toUtc = true;
            return dtf.FullDateTimePattern();
        case 'y':
        case 'Y':
            return dtf.yearMonthPattern;
        // An unknown letter is not an error here; both callers turn the empty result into a
        // FormatException.
        default:
            return std::nullopt;
    }
}

// Each case appends its text and sets `len` to the number of pattern characters it used, and the
// loop then skips that many. A case that forgot to set `len` would treat a run such as "HH" as two
// separate specifiers.
std::string FormatCustom(const DateTime& value, std::string_view format, const DateTimeFormatInfo& dtf) {
    std::string out;
    const std::int64_t ticks = value.Ticks();
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        std::size_t len = 1;
        switch (ch) {
            case 'g':
                len = RepeatCount(format, i);
                // The era is fixed text, whatever the culture or the run length.
                out += "A.D.";
                break;
            case 'h': {
                len = RepeatCount(format, i);
                int hour = value.Hour() % 12;
                // A 12-hour clock has no zero: hours 0 and 12 both print as 12, and 13 prints as
                // 1.
                if (hour == 0) hour = 12;
                out += Pad(hour, len < 2 ? 1 : 2);
                break;
            }
            case 'H':
                len = RepeatCount(format, i);
                out += Pad(value.Hour(), len < 2 ? 1 : 2);
                break;
            case 'm':
                len = RepeatCount(format, i);
                out += Pad(value.Minute(), len < 2 ? 1 : 2);
                break;
            case 's':
                len = RepeatCount(format, i);
                out += Pad(value.Second(), len < 2 ? 1 : 2);
                break;
            case 'f':
            case 'F': {
                len = RepeatCount(format, i);
                // A tick fraction has seven decimal digits, so a longer run has nothing to print.
                if (len > 7) BadFormat();
                // Padding to seven digits comes before the cut, so leading zeros survive and the
                // value is truncated, not rounded. A fraction of 1239999 ticks prints as "123" for
                // "fff", and 50000 ticks as "005".
                std::string digits = Pad(ticks % TimeSpan::TicksPerSecond, 7).substr(0, len);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With 'F' a zero fraction vanishes together with the point already written
                    // before it, so "ss.FFF" gives "05" and not "05.". MatchPattern accepts the
                    // missing part when reading.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                len = RepeatCount(format, i);
                const std::string& designator = value.Hour() < 12 ? dtf.amDesignator : dtf.pmDesignator;
                // One 't' prints the first char of the designator. The empty check keeps a culture
                // without designators at empty output.
                out += len == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
                break;
            }
            case 'd': {
                len = RepeatCount(format, i);
                if (len <= 2)
                    out += Pad(value.Day(), static_cast<int>(len));
                else {
                    // The names are indexed by the numeric day of week, the same numbering that
                    // MatchName returns and Finish compares with.
                    const auto dow = static_cast<std::size_t>(value.DayOfWeek());
                    out += len == 3 ? dtf.abbreviatedDayNames[dow] : dtf.dayNames[dow];
                }
                break;
            }
            case 'M': {
                len = RepeatCount(format, i);
                if (len <= 2)
                    out += Pad(value.Month(), static_cast<int>(len));
                else {
                    // Months count from 1 and the name arrays from 0.
                    const auto m = static_cast<std::size_t>(value.Month() - 1);
                    out += len == 3 ? dtf.abbreviatedMonthNames[m] : dtf.monthNames[m];
                }
                break;
            }
            case 'y': {
                len = RepeatCount(format, i);
                int year = value.Year();
                // One or two letters keep only the last two digits of the year: 2005 gives "5" for
                // "y" and "05" for "yy". Longer runs print the full year, padded to the run
                // length.
                out += len <= 2 ? Pad(year % 100, static_cast<int>(len)) : Pad(year, static_cast<int>(len));
                break;
            }
            case 'z': {
                len = RepeatCount(format, i);
                out += OffsetText(LocalOffset(value), static_cast<int>(len));
                break;
            }
            // The kind decides the text: "Z" for Utc, an offset such as "+02:00" for Local, and
            // nothing for Unspecified. That lets a reader using RoundtripKind tell the three
            // apart.
            case 'K':
                if (value.Kind() == DateTimeKind::Utc)
                    out += "Z";
                else if (value.Kind() == DateTimeKind::Local)
                    out += OffsetText(LocalOffset(value), 3);
                break;
            case ':':
                out += dtf.timeSeparator;
                break;
            case '/':
                out += dtf.dateSeparator;
                break;
            case '\'':
            case '"': {
                std::size_t next = ReadQuoted(format, i, out);
                // The jump covers both quotes and any backslashes, so it can be longer than the
                // text that was appended.
                len = next - i;
                break;
            }
            case '%': {
                // A single custom specifier: "%d" is the day, not the short date format.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat();
                // Formatting the one character through FormatCustom avoids ExpandStandard, which
                // only ToString calls. The nested call has its own output, so "%F" cannot remove a
                // point written before it.
                std::string single(1, format[i + 1]);
                out += FormatCustom(value, single, dtf);
                len = 2;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) BadFormat();
                out.push_back(format[i + 1]);
                len = 2;
                break;
            default:
                out.push_back(ch);
                break;
        }
        i += len;
    }
    return out;
}

}  // namespace

// An empty format means the general long pattern. Exactly one character is looked up as a standard
// format and throws if unknown; anything longer is a custom pattern, which is why a lone custom
// specifier needs the '%' prefix.
std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    const DateTimeFormatInfo& dtf = culture.DateTimeFormat();
    if (format.empty()) return FormatCustom(*this, dtf.GeneralLongPattern(), dtf);
    if (format.size() == 1) {
        bool invariant = false, toUtc = false;
        std::optional<std::string> pattern = ExpandStandard(format[0], dtf, invariant, toUtc);
        if (!pattern) BadFormat();
        // Only a Local value is converted here, so 'r' prints an Unspecified value with its clock
        // time unchanged.
        DateTime shown = toUtc && Kind() == DateTimeKind::Local ? ToUniversalTime() : *this;
        // 'U' is stricter and converts Unspecified values too, which ToUniversalTime takes as
        // local.
        if (format[0] == 'U') shown = ToUniversalTime();
        return FormatCustom(shown, *pattern, invariant ? CultureInfo::Invariant().DateTimeFormat() : dtf);
    }
    return FormatCustom(*this, format, dtf);
}

// ---------------------------------------------------------------------------------------
// Parsing

namespace {

// Fields gathered by MatchPattern before any of them is checked as a whole. A value of -1 means
// the pattern did not supply the field, which Finish needs to know to choose defaults;
// `offsetTicks` has meaning only when `hasOffset` is set.
struct ParsedParts {
    int year = -1, month = -1, day = -1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;  // ticks
    int hour12 = -1;            // hour read with 'h'
    int amPm = -1;              // 0 am, 1 pm
    int dayOfWeek = -1;
    bool hasTime = false;
    bool hasOffset = false;
    bool utcDesignator = false;
    std::int64_t offsetTicks = 0;
};

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Folds ASCII letters only, so accented letters in culture names must match byte for byte.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchIgnoreCase(std::string_view text, std::size_t pos, std::string_view word) {
    // An empty word never matches. Otherwise a blank designator or name would succeed at every
    // position without consuming text.
    if (word.empty() || pos + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(text[pos + i]) != Lower(word[i])) return false;
    return true;
}

// Reads between minDigits and maxDigits ASCII digits.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits,
                int& value) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    // Too few digits puts the cursor back, but `value` may already hold the digits read, so
    // callers should use it only after success.
    if (pos - start < minDigits) {
        pos = start;
        return false;
    }
    return true;
}

// Picks the longest name that matches; returns its index or -1.
template <std::size_t N>
int MatchName(std::string_view text, std::size_t& pos, const std::array<std::string, N>& names) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].size() > bestLength && MatchIgnoreCase(text, pos, names[i])) {
            best = static_cast<int>(i);
            bestLength = names[i].size();
        }
    }
    pos += bestLength;
    return best;
}

// Reads a sign, then hours and minutes. With three or more letters the minutes are required and
// the colon is optional, so "+0530" and "+05:30" both give 330 minutes; shorter tokens require
// only the hours.
bool ReadOffset(std::string_view text, std::size_t& pos, int tokenLength, std::int64_t& offsetTicks) {
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return false;
    const bool negative = text[pos] == '-';
    ++pos;
    int hours = 0, minutes = 0;
    if (!ReadDigits(text, pos, tokenLength >= 2 ? 2 : 1, 2, hours)) return false;
    if (tokenLength >= 3) {
        if (pos < text.size() && text[pos] == ':') ++pos;
        if (!ReadDigits(text, pos, 2, 2, minutes)) return false;
    } else if (pos < text.size() && text[pos] == ':') {
        std::size_t save = pos++;
        if (!ReadDigits(text, pos, 2, 2, minutes)) pos = save;
    }
    // Limits are checked separately, so hours may be at most 14 and minutes at most 59.
    if (hours > 14 || minutes > 59) return false;
    offsetTicks = (static_cast<std::int64_t>(hours) * 60 + minutes) * TimeSpan::TicksPerMinute;
    if (negative) offsetTicks = -offsetTicks;
    return true;
}

// Matches `text` against a custom pattern. `lenient` lets two-letter numeric fields take
// one digit (as free-form parsing does).
bool MatchPattern(std::string_view text, std::size_t& pos, std::string_view format,
                  const DateTimeFormatInfo& dtf, DateTimeStyles styles, bool lenient, ParsedParts& parts) {
    const bool innerWhite = HasFlag(styles, DateTimeStyles::AllowInnerWhite);
    std::size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        std::size_t len = RepeatCount(format, i);
        int value = 0;
        // Reads a numeric field of at most `exact` digits. A single-letter field or lenient mode
        // accepts one digit, so "5" fits "d" but fits "dd" only when lenient.
        auto number = [&](std::size_t exact) {
            std::size_t minDigits = (len == 1 || lenient) ? 1 : exact;
            return ReadDigits(text, pos, minDigits, exact, value);
        };
        switch (ch) {
            case 'd':
                if (len <= 2) {
                    if (!number(2)) return false;
                    parts.day = value;
                } else {
                    // The weekday does not choose a date; it is kept so that Finish can reject
                    // text whose weekday and date disagree.
                    parts.dayOfWeek = len == 3 ? MatchName(text, pos, dtf.abbreviatedDayNames)
                                               : MatchName(text, pos, dtf.dayNames);
                    if (parts.dayOfWeek < 0) return false;
                }
                i += len;
                continue;
            case 'M':
                if (len <= 2) {
                    if (!number(2)) return false;
                    parts.month = value;
                } else {
                    int m = len == 3 ? MatchName(text, pos, dtf.abbreviatedMonthNames)
                                     : MatchName(text, pos, dtf.monthNames);
                    if (m < 0) return false;
                    parts.month = m + 1;
                }
                i += len;
                continue;
            case 'y':
                if (len <= 2) {
                    if (!ReadDigits(text, pos, len == 1 || lenient ? 1 : 2, 2, value)) return false;
                    // The pivot lies between 49 and 50: "49" becomes 2049 and "50" becomes 1950.
                    parts.year = value < 50 ? 2000 + value : 1900 + value;  // two-digit years up to 2049
                } else {
                    std::size_t start = pos;
                    // Strict matching needs at least as many digits as letters, so "24" fails
                    // against "yyyy". Lenient matching starts at two digits.
                    if (!ReadDigits(text, pos, lenient ? 2 : len, std::max<std::size_t>(len, 4), value))
                        return false;
                    // Free-form text may give a four-digit year field two digits.
                    parts.year =
                        (lenient && pos - start == 2) ? (value < 50 ? 2000 + value : 1900 + value) : value;
                }
                i += len;
                continue;
            case 'h':
                if (!number(2)) return false;
                // Kept apart from `hour` so that Finish can enforce the 1 to 12 range and combine
                // it with the designator, which may come before or after the hour in the pattern.
                parts.hour12 = value;
                parts.hasTime = true;
                i += len;
                continue;
            case 'H':
            case 'm':
            case 's':
                if (!number(2)) return false;
                (ch == 'H' ? parts.hour : ch == 'm' ? parts.minute : parts.second) = value;
                parts.hasTime = true;
                i += len;
                continue;
            case 'f':
            case 'F': {
                if (len > 7) return false;
                std::size_t start = pos;
                std::int64_t digits = 0;
                while (pos < text.size() && pos - start < len && text[pos] >= '0' && text[pos] <= '9')
                    digits = digits * 10 + (text[pos++] - '0');
                std::size_t count = pos - start;
                // 'f' needs exactly as many digits as letters, while 'F' takes fewer or even none.
                if (ch == 'f' && count != len) return false;
                // Scales the digits to ticks by filling up to seven places: "25" is multiplied by
                // ten five times and becomes 2500000 ticks, a quarter of a second.
                for (std::size_t k = count; k < 7; ++k) digits *= 10;
                parts.fraction = digits;
                i += len;
                continue;
            }
            case 't': {
                const std::string& am = dtf.amDesignator;
                const std::string& pm = dtf.pmDesignator;
                if (len == 1) {
                    // AM is tried first, so if both designators began with the same letter, a
                    // single 't' would read as AM.
                    if (!am.empty() && MatchIgnoreCase(text, pos, am.substr(0, 1))) {
                        parts.amPm = 0;
                        pos += 1;
                    } else if (!pm.empty() && MatchIgnoreCase(text, pos, pm.substr(0, 1))) {
                        parts.amPm = 1;
                        pos += 1;
                    } else {
                        return false;
                    }
                } else if (MatchIgnoreCase(text, pos, am)) {
                    parts.amPm = 0;
                    pos += am.size();
                } else if (MatchIgnoreCase(text, pos, pm)) {
                    parts.amPm = 1;
                    pos += pm.size();
                } else {
                    return false;
                }
                i += len;
                continue;
            }
            case 'z':
                if (!ReadOffset(text, pos, static_cast<int>(len), parts.offsetTicks)) return false;
                parts.hasOffset = true;
                i += len;
                continue;
            case 'K':
                // The zone is optional for 'K': if neither a Z nor a sign follows, nothing is
                // consumed and `hasOffset` stays false, leaving the kind to the styles.
                if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
                    ++pos;
                    parts.hasOffset = true;
                    parts.utcDesignator = true;
                    parts.offsetTicks = 0;
                } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
                    if (!ReadOffset(text, pos, 3, parts.offsetTicks)) return false;
                    parts.hasOffset = true;
                }
                i += 1;
                continue;
            // FormatCustom has no such specifier and prints a bare Z as a letter. Here it marks
            // the value as UTC, which a quoted 'Z' would not do, and TryParseExactCore relies on
            // that for 'r' and 'u'.
            case 'Z':
                // A UTC designator: "Z" or "GMT".
                if (MatchIgnoreCase(text, pos, "GMT")) {
                    pos += 3;
                } else if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
                    ++pos;
                } else {
                    return false;
                }
                parts.hasOffset = true;
                parts.utcDesignator = true;
                parts.offsetTicks = 0;
                i += 1;
                continue;
            // The era is optional and has no effect on the year.
            case 'g':
                if (MatchIgnoreCase(text, pos, "A.D."))
                    pos += 4;
                else if (MatchIgnoreCase(text, pos, "AD"))
                    pos += 2;
                i += len;
                continue;
            case ':':
            case '/': {
                const std::string& separator = ch == ':' ? dtf.timeSeparator : dtf.dateSeparator;
                if (text.substr(pos, separator.size()) != separator) return false;
                pos += separator.size();
                i += 1;
                continue;
            }
            case '\'':
            case '"': {
                std::string literal;
                std::size_t next = ReadQuoted(format, i, literal);
                // Quoted text must match exactly, including case, unlike names and designators.
                if (text.substr(pos, literal.size()) != literal) return false;
                pos += literal.size();
                i = next;
                continue;
            }
            case '%':
                if (i + 1 >= format.size()) return false;
                // Only the marker is skipped; the next round of the loop handles the specifier
                // after it.
                i += 1;
                continue;
            case '\\':
                if (i + 1 >= format.size()) return false;
                if (pos >= text.size() || text[pos] != format[i + 1]) return false;
                ++pos;
                i += 2;
                continue;
            default:
                break;
        }
        // Literal character.
        if (IsWhite(ch)) {
            std::size_t start = pos;
            while (pos < text.size() && IsWhite(text[pos])) ++pos;
            if (pos == start && !innerWhite) return false;
            while (i < format.size() && IsWhite(format[i])) ++i;
            continue;
        }
        if (pos < text.size() && text[pos] == ch) {
            ++pos;
            ++i;
            continue;
        }
        // ".FFF" may be left out entirely when the fraction is zero.
        if (ch == '.' && i + 1 < format.size() && format[i + 1] == 'F') {
            i += 1 + RepeatCount(format, i + 1);
            continue;
        }
        return false;
    }
    return true;
}

enum class ParseOutcome { Ok, Bad };

struct ParseResult {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

// Builds the value from parsed parts, applying the styles' rules for time zones.
bool Finish(ParsedParts parts, DateTimeStyles styles, ParseResult& result) {
    if (parts.hour12 >= 0) {
        if (parts.hour12 < 1 || parts.hour12 > 12) return false;
        // Twelve wraps to 0 before PM adds 12, so 12 AM is hour 0, 12 PM is hour 12 and 3 PM is
        // hour 15. Any hour read with 'H' is overwritten.
        parts.hour = parts.hour12 % 12;
    }
    if (parts.amPm >= 0) {
        // A 24-hour value above 12 contradicts a designator, so "13 PM" is rejected.
        if (parts.hour > 12) return false;
        if (parts.hour12 < 0 && parts.hour == 12) parts.hour = 0;
        if (parts.amPm == 1) parts.hour += 12;
    }
    // Text holding only a time gets today's date, or 1 January of year 1 with
    // NoCurrentDateDefault.
    if (parts.year < 0 && parts.month < 0 && parts.day < 0) {
        if (HasFlag(styles, DateTimeStyles::NoCurrentDateDefault)) {
            parts.year = 1, parts.month = 1, parts.day = 1;
        } else {
            DateTime today = DateTime::Today();
            parts.year = today.Year(), parts.month = today.Month(), parts.day = today.Day();
        }
    }
    // A partial date is filled differently: the year becomes the current one, and a missing month
    // or day becomes 1, so "March 2020" means 1 March 2020.
    if (parts.year < 0) parts.year = DateTime::Today().Year();
    if (parts.month < 0) parts.month = 1;
    if (parts.day < 0) parts.day = 1;
    // Year and month are tested before DaysInMonth is reached, so it is called only with values in
    // range.
    if (parts.year < 1 || parts.year > 9999 || parts.month < 1 || parts.month > 12 || parts.day < 1 ||
        parts.day > DateTime::DaysInMonth(parts.year, parts.month))
        return false;
    if (parts.hour > 23 || parts.minute > 59 || parts.second > 59) return false;
    std::int64_t ticks = DateTime::DateToTicks(parts.year, parts.month, parts.day) +
                         DateTime::TimeToTicks(parts.hour, parts.minute, parts.second) + parts.fraction;
    // Day 0, 1 January of year 1, is a Monday. Adding 1 before the remainder gives Monday 1 and
    // Sunday 0, and the division drops the time of day.
    if (parts.dayOfWeek >= 0 && static_cast<int>((ticks / TimeSpan::TicksPerDay + 1) % 7) != parts.dayOfWeek)
        return false;

    // A zone in the text takes precedence: this block always returns, so the Assume styles below
    // apply only to text without one.
    if (parts.hasOffset) {
        // Subtracting the offset gives UTC: 12:00 at +02:00 is 10:00. Near the ends of the
        // calendar this can leave the valid range, so it is checked before a DateTime is built.
        std::int64_t utc = ticks - parts.offsetTicks;
        if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
        if (HasFlag(styles, DateTimeStyles::AdjustToUniversal) ||
            (HasFlag(styles, DateTimeStyles::RoundtripKind) && parts.utcDesignator)) {
            result = {utc, DateTimeKind::Utc};
            return true;
        }
        DateTime local = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
        result = {local.Ticks(), DateTimeKind::Local};
        return true;
    }
    // Tested before AssumeLocal, so it wins if both are set.
    if (HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
        if (HasFlag(styles, DateTimeStyles::AdjustToUniversal)) {
            result = {ticks, DateTimeKind::Utc};
        } else {
            DateTime local = DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
            result = {local.Ticks(), DateTimeKind::Local};
        }
        return true;
    }
    if (HasFlag(styles, DateTimeStyles::AssumeLocal)) {
        if (HasFlag(styles, DateTimeStyles::AdjustToUniversal)) {
            DateTime utc = DateTime(ticks, DateTimeKind::Local).ToUniversalTime();
            result = {utc.Ticks(), DateTimeKind::Utc};
        } else {
            result = {ticks, DateTimeKind::Local};
        }
        return true;
    }
    // With no zone and no Assume style, the clock time is kept as read, and AdjustToUniversal
    // alone does not change it.
    result = {ticks, DateTimeKind::Unspecified};
    return true;
}

bool TryPattern(std::string_view text, std::string_view pattern, const DateTimeFormatInfo& dtf,
                DateTimeStyles styles, bool lenient, ParseResult& result) {
    std::size_t pos = 0;
    if (HasFlag(styles, DateTimeStyles::AllowLeadingWhite))
        while (pos < text.size() && IsWhite(text[pos])) ++pos;
    ParsedParts parts;
    if (!MatchPattern(text, pos, pattern, dtf, styles, lenient, parts)) return false;
    if (HasFlag(styles, DateTimeStyles::AllowTrailingWhite))
        while (pos < text.size() && IsWhite(text[pos])) ++pos;
    // Left-over text means failure, so a date-only pattern cannot accept text that also holds a
    // time.
    if (pos != text.size()) return false;
    return Finish(parts, styles, result);
}

bool TryParseExactCore(std::string_view text, std::string_view format, const CultureInfo& culture,
                       DateTimeStyles styles, ParseResult& result) {
    if (format.empty()) BadFormat();
    const DateTimeFormatInfo* dtf = &culture.DateTimeFormat();
    std::string pattern(format);
    // One character means a standard format, as in ToString, so a format written there is read
    // with the same pattern here, apart from the two replacements below.
    if (format.size() == 1) {
        bool invariant = false, toUtc = false;
        std::optional<std::string> expanded = ExpandStandard(format[0], *dtf, invariant, toUtc);
        if (!expanded) BadFormat();
        pattern = *expanded;
        if (invariant) dtf = &CultureInfo::Invariant().DateTimeFormat();
        // The formatting patterns quote their suffix, which would match as plain text and lose the
        // zone. The bare Z sets the UTC designator instead, so Finish treats the value as UTC.
        if (format[0] == 'r' || format[0] == 'R') pattern = "ddd, dd MMM yyyy HH':'mm':'ss Z";  // "GMT"
        if (format[0] == 'u') pattern = "yyyy'-'MM'-'dd HH':'mm':'ssZ";
    }
    return TryPattern(text, pattern, *dtf, styles, false, result);
}

// Tries candidates in order and the first success wins, so the order decides ambiguous text. Fixed
// ISO forms come first and strictly, as their four-digit year and dashes set them apart. The
// culture's own patterns follow, so its short date order settles whether "01/02/2024" means
// January or February.
bool TryParseCore(std::string_view text, const CultureInfo& culture, DateTimeStyles styles,
                  ParseResult& result) {
    const DateTimeFormatInfo& dtf = culture.DateTimeFormat();
    const DateTimeFormatInfo& inv = CultureInfo::Invariant().DateTimeFormat();
    static const char* const kIsoPatterns[] = {
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd'T'HH':'mmK",
        "yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd HH':'mmK",
        "yyyy'-'MM'-'dd",
    };
    for (const char* pattern : kIsoPatterns)
        if (TryPattern(text, pattern, inv, styles, false, result)) return true;
    // Lenient matching also accepts a one-digit day or a two-digit year in this form.
    if (TryPattern(text, "ddd, dd MMM yyyy HH':'mm':'ss Z", inv, styles, true, result)) return true;

    const std::string culturePatterns[] = {
        dtf.GeneralLongPattern(), dtf.GeneralShortPattern(), dtf.shortDatePattern, dtf.longTimePattern,
        dtf.shortTimePattern,     dtf.FullDateTimePattern(), dtf.longDatePattern,
    };
    for (const std::string& pattern : culturePatterns)
        if (TryPattern(text, pattern, dtf, styles, true, result)) return true;
    // Compares addresses: when the caller's format info is the invariant one, its patterns have
    // already been tried.
    if (&dtf != &inv) {
        for (const std::string& pattern : {inv.GeneralLongPattern(), inv.shortDatePattern})
            if (TryPattern(text, pattern, inv, styles, true, result)) return true;
    }
    return false;
}

[[noreturn]] void NotADateTime(std::string_view text) {
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

}  // namespace

// The kind of the result depends on the text and the styles. Text that fits no candidate throws
// FormatException with the text quoted in the message.
DateTime DateTime::Parse(std::string_view text, const CultureInfo& culture, DateTimeStyles styles) {
    ParseResult r;
    if (!TryParseCore(text, culture, styles, r)) NotADateTime(text);
    return DateTime(r.ticks, r.kind);
}

bool DateTime::TryParse(std::string_view text, DateTime& result, const CultureInfo& culture,
                        DateTimeStyles styles) {
    ParseResult r;
    if (!TryParseCore(text, culture, styles, r)) {
        // The output is reset on failure, so the caller's earlier value does not survive a false
        // return.
        result = DateTime();
        return false;
    }
    result = DateTime(r.ticks, r.kind);
    return true;
}

// Unlike Parse, it tries the single given pattern without lenient digit counts, so "dd" needs two
// digits.
DateTime DateTime::ParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                              DateTimeStyles styles) {
    ParseResult r;
    if (!TryParseExactCore(text, format, culture, styles, r)) NotADateTime(text);
    return DateTime(r.ticks, r.kind);
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result,
                             const CultureInfo& culture, DateTimeStyles styles) {
    ParseResult r;
    if (!TryParseExactCore(text, format, culture, styles, r)) {
        // As in TryParse, a mismatch leaves a default DateTime in the output.
        result = DateTime();
        return false;
    }
    result = DateTime(r.ticks, r.kind);
    return true;
}

}  // namespace engine
