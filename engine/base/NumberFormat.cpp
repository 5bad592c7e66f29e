/*
 * Turns floating-point, integer, bool and char values into text, following .NET-style format
 * strings and a culture's symbols and patterns. A format string is first split into a letter and a
 * precision, or recognised as a custom pattern. The value then becomes a NumberBuffer of decimal
 * digits plus a scale, which one of the layout functions writes out. Floating-point digits are
 * rounded while they are extracted, before layout, whereas integers start with their full digits
 * and are cut later. Outside custom patterns the layout functions write an unsigned body, and the
 * caller adds the sign afterwards through the culture's negative sign or pattern.
 */
#include "engine/base/NumberFormat.h"

#include "engine/base/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace engine {

namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading zeros, no trailing
// zeros; zero has no digits and scale 0.
struct NumberBuffer {
    // Digits are ASCII characters. 1234.5 is stored as "12345" with scale 4, and 0.00123 as "123"
    // with scale -2.
    std::string digits;
    int scale = 0;
    bool negative = false;
    // Set only for floating-point values in custom patterns. It lets the sign survive when the
    // digits are empty or round away, while an integer loses it there.
    bool floating = false;
};

// 17 and 9 significant digits are enough to identify any double or float. Here they also set where
// exponent notation starts when no precision is given: 1e16 (scale 17) prints in full, 1e17 (scale
// 18) prints as 1E+17.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kSingleRoundTripDigits = 9;
// Custom patterns begin from fewer digits than a round trip needs, which hides binary noise: 0.1 +
// 0.2 becomes the single digit 3 with scale 0.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;
// Keeps a parsed precision inside int, with room for the +1 and +2 that callers add to it.
constexpr int kMaxPrecision = 999999999;

// Trailing zeros carry no weight in a 0.ddd fraction, so they can go without touching the scale.
// Emptiness is how the rest of the code recognises zero, so a buffer of zeros must end up empty
// with scale 0.
void Normalize(NumberBuffer& number) {
    std::size_t end = number.digits.size();
    while (end > 0 && number.digits[end - 1] == '0') --end;
    number.digits.resize(end);
    if (number.digits.empty()) number.scale = 0;
}

// Parses "d.ddde[+-]xx" (printf / to_chars scientific output, no sign).
void FromScientific(std::string_view text, NumberBuffer& number) {
    number.digits.clear();
    std::size_t i = 0;
    // The decimal point is skipped rather than recorded, because scientific text has exactly one
    // digit before it.
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] >= '0' && text[i] <= '9') number.digits.push_back(text[i]);
    }
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        // Takes whatever follows the sign to be digits, as printf and to_chars write them.
        for (; i < text.size(); ++i) exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    // Leading zero only for the value zero.
    std::size_t lead = 0;
    while (lead < number.digits.size() && number.digits[lead] == '0') ++lead;
    if (lead == number.digits.size()) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    number.digits.erase(0, lead);
    // Scientific text puts the point after the first digit and the buffer puts it before, hence
    // the +1. "1.2345e+03" gives digits 12345 and scale 4.
    number.scale = exponent + 1 - static_cast<int>(lead);
    Normalize(number);
}

// The spec must take an int precision and then a double, in the order of "%.*e" or "%.*f". An
// output error yields an empty string.
std::string PrintF(const char* spec, int precision, double value) {
    std::vector<char> buffer(64);
    for (;;) {
        int written = std::snprintf(buffer.data(), buffer.size(), spec, precision, value);
        if (written < 0) return {};
        // The length returned by snprintf leaves out the terminating null, so a result equal to
        // the buffer size was truncated. The resize below then makes room for the exact length
        // plus the null, and the second pass fits.
        if (static_cast<std::size_t>(written) < buffer.size()) return std::string(buffer.data(), written);
        buffer.resize(static_cast<std::size_t>(written) + 1);
    }
}

// Exact digits rounded (half to even, on the exact binary value) to `significant` digits.
NumberBuffer DigitsSignificant(double magnitude, int significant) {
    NumberBuffer number;
    // "%e" prints one digit before the point, so the precision passed is one less than the digits
    // wanted. Zero skips the conversion and leaves the buffer empty.
    if (magnitude != 0.0) FromScientific(PrintF("%.*e", significant - 1, magnitude), number);
    return number;
}

// Exact digits rounded to `decimals` digits after the decimal point.
NumberBuffer DigitsFixed(double magnitude, int decimals) {
    NumberBuffer number;
    if (magnitude == 0.0) return number;
    std::string text = PrintF("%.*f", decimals, magnitude);
    std::size_t point = text.find('.');
    // The count of characters before the point is the scale of the first character. Each leading
    // zero stripped below lowers it by one: 0.05 with 2 decimals gives "005", length 1 and two
    // leading zeros, so the digit 5 with scale -1.
    int integerLength = static_cast<int>(point == std::string::npos ? text.size() : point);
    std::string all;
    for (char c : text)
        if (c != '.') all.push_back(c);
    std::size_t lead = 0;
    while (lead < all.size() && all[lead] == '0') ++lead;
    // The value rounded to nothing at this many decimals, such as 0.001 at 2, so the empty zero
    // buffer is returned.
    if (lead == all.size()) return number;
    number.digits = all.substr(lead);
    number.scale = integerLength - static_cast<int>(lead);
    Normalize(number);
    return number;
}

// Without a precision, to_chars writes the fewest digits that read back as the same F. The type
// therefore matters: a float 0.1 gives the digit 1, but widened to double first it would give
// 0.10000000149011612.
template <typename F>
NumberBuffer DigitsShortest(F magnitude) {
    NumberBuffer number;
    if (magnitude == 0) return number;
    // Shortest scientific output for a double stays well below 64 characters, so the conversion
    // cannot run out of room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), number);
    return number;
}

// Dropped trailing zeros live on in the scale: 1200 becomes "12" with scale 4, and the layout
// functions write the zeros back.
NumberBuffer DigitsInteger(std::uint64_t magnitude) {
    NumberBuffer number;
    if (magnitude == 0) return number;
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    Normalize(number);
    return number;
}

// Cuts the digits to `pos` digits; when `roundHalfUp`, a dropped first digit of 5 or more
// carries. Used for custom patterns and integers, whose digits are not yet rounded.
void RoundNumber(NumberBuffer& number, int pos, bool roundHalfUp) {
    int count = static_cast<int>(number.digits.size());
    int i = 0;
    while (i < pos && i < count) ++i;
    // `pos` can be negative when the value is far smaller than the last place shown; i is then 0,
    // differs from pos, and all digits are dropped without a carry. A carry runs left through
    // nines: "996" cut to 2 digits becomes "1" with the scale raised by one, so 0.996 becomes 1.
    // With pos 0, 0.6 still rounds up to 1.
    if (i == pos && roundHalfUp && i < count && number.digits[i] >= '5') {
        while (i > 0 && number.digits[i - 1] == '9') --i;
        if (i > 0) {
            number.digits[i - 1]++;
        } else {
            number.scale++;
            number.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && number.digits[i - 1] == '0') --i;
    }
    number.digits.resize(static_cast<std::size_t>(std::max(i, 0)));
    if (number.digits.empty()) {
        // An integer that vanished prints as plain zero, while a floating-point value keeps its
        // sign and can print as -0.
        if (!number.floating) number.negative = false;
        number.scale = 0;
    }
}

struct Specifier {
    char letter = 0;  // 0 for a custom pattern
    // -1 means no precision was written, which differs from an explicit 0: "F" takes the culture's
    // default and "F0" shows no decimals.
    int precision = -1;
};

// A single letter, alone or followed only by digits, is a standard specifier. Anything else, such
// as "0.00" or "F2x", comes back with letter 0 and is handled as a custom pattern. Unknown letters
// are still returned here, and the caller's switch rejects them.
Specifier ParseSpecifier(std::string_view format) {
    Specifier spec;
    if (format.empty()) {
        spec.letter = 'G';
        return spec;
    }
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return spec;
    if (format.size() == 1) {
        spec.letter = c;
        return spec;
    }
    long long precision = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        char d = format[i];
        // The letter is not stored until the loop has finished, so returning here reports a custom
        // pattern.
        if (d < '0' || d > '9') return spec;
        precision = precision * 10 + (d - '0');
        // Checked after each digit, so the accumulator cannot overflow however long the digit run
        // is.
        if (precision > kMaxPrecision) throw FormatException("Format specifier was invalid.");
    }
    spec.letter = c;
    spec.precision = static_cast<int>(precision);
    return spec;
}

[[noreturn]] void BadSpecifier() {
    throw FormatException("Format specifier was invalid.");
}

// Past the end of the buffer it supplies the zeros that normalizing removed. The index is shared
// by reference, so the decimals continue where the integer part stopped.
void AppendDigit(std::string& out, const std::string& digits, std::size_t& index) {
    out.push_back(index < digits.size() ? digits[index++] : '0');
}

// A negative exponent always shows its sign, a positive one only on request. Zeros pad between
// sign and digits: 3 with a minimum of 2 gives "+03".
void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out += info.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += info.positiveSign;
    }
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

void FormatGeneral(std::string& out, const NumberBuffer& number, int maxDigits, const NumberFormatInfo& info,
                   char expChar) {
    int digPos = number.scale;
    bool scientific = false;
    // The cut-off sits between 0.0001 (scale -3), which prints as is, and 0.00001 (scale -4),
    // which prints as 1E-05. At the upper end, a number with more integer digits than maxDigits
    // goes to exponent form.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::size_t index = 0;
    if (digPos > 0) {
        do {
            AppendDigit(out, number.digits, index);
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // After the loop above digPos is 0, so only unread digits call for a separator. A negative
    // digPos counts the zeros between the point and the first digit.
    if (index < number.digits.size() || digPos < 0) {
        out += info.decimalSeparator;
        while (digPos < 0) {
            out.push_back('0');
            ++digPos;
        }
        while (index < number.digits.size()) out.push_back(number.digits[index++]);
    }
    if (scientific) AppendExponent(out, info, number.scale - 1, expChar, 2, true);
}

// Integer digits with group separators: the first size counts from the right, the last size
// repeats, and a size of 0 ends the grouping.
std::string GroupInteger(const std::string& integerDigits, const std::vector<int>& sizes,
                         const std::string& separator) {
    if (sizes.empty()) return integerDigits;
    std::vector<std::size_t> cuts;  // positions from the right
    std::size_t total = 0;
    std::size_t sizeIndex = 0;
    // Builds running totals from the right. Sizes {3, 2} on 1234567 give cuts at 3 and 5, hence
    // 12,34,567. The index stays on the last size, which makes it repeat.
    for (;;) {
        int size = sizes[sizeIndex];
        if (size <= 0) break;
        total += static_cast<std::size_t>(size);
        // Stopping when the total reaches the length keeps a separator from landing before the
        // first digit.
        if (total >= integerDigits.size()) break;
        cuts.push_back(total);
        if (sizeIndex + 1 < sizes.size()) ++sizeIndex;
    }
    std::string out;
    std::size_t length = integerDigits.size();
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t fromRight = length - i;
        if (i > 0 && std::find(cuts.begin(), cuts.end(), fromRight) != cuts.end()) out += separator;
        out.push_back(integerDigits[i]);
    }
    return out;
}

// Does no rounding of its own: digits beyond `decimals` are simply not written, so a buffer with a
// fraction must already be rounded to that many places.
void FormatFixed(std::string& out, const NumberBuffer& number, int decimals, const NumberFormatInfo& info,
                 bool grouped) {
    int digPos = number.scale;
    std::size_t index = 0;
    if (digPos > 0) {
        // The integer part is collected first because groups are counted from the right, so its
        // full length has to be known.
        std::string integerDigits;
        do {
            AppendDigit(integerDigits, number.digits, index);
        } while (--digPos > 0);
        out += grouped ? GroupInteger(integerDigits, info.groupSizes, info.groupSeparator) : integerDigits;
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out += info.decimalSeparator;
        if (digPos < 0) {
            // Places zeros between the point and the first digit, never more than the decimals
            // asked for: 0.05 (scale -1) at 2 decimals writes one zero and then the 5.
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals-- > 0) AppendDigit(out, number.digits, index);
    }
}

// `maxDigits` includes the digit before the point, so callers pass precision + 1. The exponent has
// at least three digits: 1234.5 with E2 gives 1.23E+003.
void FormatScientific(std::string& out, const NumberBuffer& number, int maxDigits,
                      const NumberFormatInfo& info, char expChar) {
    std::size_t index = 0;
    AppendDigit(out, number.digits, index);
    if (maxDigits != 1) out += info.decimalSeparator;
    while (--maxDigits > 0) AppendDigit(out, number.digits, index);
    // Zero is stored with scale 0, which would otherwise print an exponent of -1.
    int exponent = number.digits.empty() ? 0 : number.scale - 1;
    AppendExponent(out, info, exponent, expChar, 3, true);
}

// For a body of 5 and "-" as the sign, patterns 0 to 4 give (5), -5, - 5, 5- and 5 -. Pattern 1
// and any unlisted value share the default.
std::string ApplyNumberNegativePattern(const std::string& body, const NumberFormatInfo& info) {
    switch (info.numberNegativePattern) {
        case 0:
            return "(" + body + ")";
        case 2:
            return info.negativeSign + " " + body;
        case 3:
            return body + info.negativeSign;
        case 4:
            return body + " " + info.negativeSign;
        default:
            return info.negativeSign + body;
    }
}

// Expects a body already multiplied by 100 and without a sign. Pattern 0 and unlisted values use
// the default: number, space, symbol, with the sign in front when negative.
std::string ApplyPercentPattern(const std::string& body, bool negative, const NumberFormatInfo& info) {
    const std::string& p = info.percentSymbol;
    const std::string& s = info.negativeSign;
    if (!negative) {
        switch (info.percentPositivePattern) {
            case 1:
                return body + p;
            case 2:
                return p + body;
            case 3:
                return p + " " + body;
            default:
                return body + " " + p;
        }
    }
    switch (info.percentNegativePattern) {
        case 1:
            return s + body + p;
        case 2:
            return s + p + body;
        case 3:
            return p + s + body;
        case 4:
            return p + body + s;
        case 5:
            return body + s + p;
        case 6:
            return body + p + s;
        case 7:
            return s + p + " " + body;
        case 8:
            return body + " " + p + s;
        case 9:
            return p + " " + body + s;
        case 10:
            return p + " " + s + body;
        case 11:
            return body + s + " " + p;
        default:
            return s + body + " " + p;
    }
}

// Returns the start of section `section` (0 positive, 1 negative, 2 zero) of a custom
// pattern, or 0 when that section is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (true) {
        if (src >= format.size()) return 0;
        char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                // Quoted text is skipped whole, and a backslash skips one character, so a
                // semicolon inside either does not start a new section.
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) src++;
                break;
            case ';':
                if (--section != 0) break;
                // For "0;(0)" the negative section starts at index 2. For "0;;zero" it is empty,
                // so 0 is returned and the first section is used instead.
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
}

// The sign takes three bytes in UTF-8, so after a match callers step over two more.
bool IsPerMille(std::string_view format, std::size_t at) {
    return format.substr(at, 3) == "\xE2\x80\xB0";
}

// .NET custom numeric pattern formatting.
std::string FormatCustom(NumberBuffer number, std::string_view format, const NumberFormatInfo& info) {
    // Works in two passes over the chosen section. The first counts placeholders, finds the
    // scaling and rounds the number to what the pattern can show; the second copies literals and
    // fills placeholders with digits. Both must skip quotes, escapes and exponents alike, or the
    // counted positions would not match the written ones.
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0x7FFFFFFF;
    int lastDigit = 0;
    bool scientific = false;
    int thousandPos = -1;
    int thousandCount = 0;
    bool thousandSeps = false;
    int scaleAdjust = 0;

    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    // Runs again when rounding leaves no digits and the zero section differs: 0.2 with
    // "0;(0);zero" rounds to nothing and is laid out anew as "zero". The counters are reset
    // because they described the other section. The second round has empty digits and so ends.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandCount = 0;
        thousandSeps = false;
        scaleAdjust = 0;
        std::size_t src = section;
        while (src < format.size()) {
            char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    digitCount++;
                    break;
                case '0':
                    // For now firstDigit is the number of placeholders before the first '0', and
                    // lastDigit the number up to and including the last one. The large start value
                    // means no '0' was seen.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    digitCount++;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas before the first placeholder or after the point have no effect.
                    // Adjacent commas are counted together, and a later comma at another position
                    // shows that the earlier one was a group separator.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                thousandCount++;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) src++;
                    break;
                case 'E':
                case 'e':
                    // An E is an exponent only with a 0, or a sign and a 0, after it. Those zeros
                    // are skipped so that they don't count as digit placeholders.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (IsPerMille(format, src - 1)) {
                        scaleAdjust += 3;
                        src += 2;
                    }
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas directly before the point, or at the end of the digits, divide by 1000 each:
            // "0,," shows 1234567 as 1. Commas anywhere else turn on grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Keeps the number's integer digits plus one for each decimal placeholder. 12.345 with
            // "0.0" has scale 2 and one decimal, so 3 digits remain: 12.3. In scientific form the
            // placeholders alone set the count.
            int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos, true);
            if (number.digits.empty()) {
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both are measured from the point: firstDigit is how many integer places must be
    // zero-filled, lastDigit is minus the number of decimals that must appear. "#,##0.0#" gives 1
    // and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos;
    int adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place about to be written: 1 for units, 0 for the first decimal. A
        // positive adjust counts integer digits beyond the placeholders; a negative one counts
        // leading placeholders that have no digit of their own. 1234 with "0" has adjust 3.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    std::vector<int> thousandsSepPos;
    if (thousandSeps) {
        if (info.groupSizes.empty()) {
            thousandSeps = false;
        } else {
            std::size_t groupSizeIndex = 0;
            int groupTotalSizeCount = info.groupSizes[0];
            int groupSize = groupTotalSizeCount;
            int totalDigits = digPos + (adjust < 0 ? adjust : 0);
            // Forced zeros are grouped too: 12 with "0,000" counts as 4 digits, gets a separator
            // position at 3 and prints 0,012.
            int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
            while (numDigits > groupTotalSizeCount) {
                // A group size of 0 ends the grouping; without this stop the total would no longer
                // grow and the loop would not finish.
                if (groupSize == 0) break;
                thousandsSepPos.push_back(groupTotalSizeCount);
                if (groupSizeIndex < info.groupSizes.size() - 1) {
                    groupSizeIndex++;
                    groupSize = info.groupSizes[groupSizeIndex];
                }
                groupTotalSizeCount += groupSize;
            }
        }
    }
    // Positions are stored from the right but output runs from the left, so they are used up from
    // the last one down.
    int thousandsSepCtr = static_cast<int>(thousandsSepPos.size()) - 1;

    std::string out;
    const std::string& digits = number.digits;
    std::size_t cur = 0;
    bool decimalWritten = false;
    // Must run after a digit is written and before digPos drops: a separator at position 3 follows
    // the digit at place 4.
    auto maybeGroup = [&]() {
        if (thousandSeps && digPos > 1 && thousandsSepCtr >= 0 &&
            digPos == thousandsSepPos[thousandsSepCtr] + 1) {
            out += info.groupSeparator;
            thousandsSepCtr--;
        }
    };

    std::size_t src = section;
    while (src < format.size()) {
        char ch = format[src++];
        if (ch == ';') break;
        // Surplus integer digits all go out at the first placeholder or point, so no integer digit
        // is lost when the pattern is shorter than the number.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(cur < digits.size() ? digits[cur++] : '0');
                maybeGroup();
                digPos--;
                adjust--;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    adjust++;
                    // This place lies left of the number's first digit, so it prints a zero where
                    // a '0' at or before it demands one, and nothing for a leading '#'.
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = cur < digits.size() ? digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (c != '\0') {
                    out.push_back(c);
                    maybeGroup();
                }
                digPos--;
                break;
            }
            case '.':
                // The separator is written at most once, and only if a decimal is forced or digits
                // remain: 5 with "0.##" prints 5 with no point.
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && cur < digits.size())) {
                    out += info.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%':
                out += info.percentSymbol;
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
                if (src < format.size()) src++;
                break;
            case '\\':
                if (src < format.size()) out.push_back(format[src++]);
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (src < format.size() && format[src] == '0') {
                        minDigits++;
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                    } else {
                        out.push_back(ch);
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') minDigits++;
                    if (minDigits > 10) minDigits = 10;
                    // The mantissa takes as many integer digits as there are placeholders before
                    // the point. 1234.5 with "0.00E+00" has scale 4 and one such placeholder,
                    // giving 1.23E+03.
                    int exponent = digits.empty() ? 0 : number.scale - decimalPos;
                    AppendExponent(out, info, exponent, ch, minDigits, positiveSign);
                    // A later E in the same section is then copied as literal text.
                    scientific = false;
                } else {
                    out.push_back(ch);
                    if (src < format.size()) {
                        // The sign and zeros are copied along with the literal E, so these zeros
                        // are not filled with digits.
                        if (format[src] == '+' || format[src] == '-') out.push_back(format[src++]);
                        while (src < format.size() && format[src] == '0') out.push_back(format[src++]);
                    }
                }
                break;
            }
            default:
                if (IsPerMille(format, src - 1)) {
                    out += info.perMilleSymbol;
                    src += 2;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }
    // A negative section supplies its own sign marks, so the sign is added only when the first
    // section was used. The second test keeps a zero that printed nothing, as with "#", from
    // becoming a lone sign.
    if (number.negative && section == 0 && (number.scale != 0 || !out.empty()))
        out.insert(0, info.negativeSign);
    return out;
}

template <typename F>
std::string FormatFloating(F value, std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    // NaN and the infinities return before the format is parsed, so an invalid format does not
    // throw for them.
    if (std::isnan(value)) return info.nanSymbol;
    if (std::isinf(value)) return value < 0 ? info.negativeInfinitySymbol : info.positiveInfinitySymbol;

    constexpr bool isSingle = std::is_same_v<F, float>;
    const int roundTripDigits = isSingle ? kSingleRoundTripDigits : kDoubleRoundTripDigits;
    // signbit also sees the sign of -0.0, which a comparison with zero would miss.
    const bool negative = std::signbit(value);
    const F magnitude = std::fabs(value);
    const Specifier spec = ParseSpecifier(format);

    NumberBuffer number;
    std::string out;
    // Reads `number` by reference, so number.negative has to be set before the call.
    auto withSign = [&](std::string body) { return number.negative ? info.negativeSign + body : body; };

    switch (spec.letter) {
        case 0:
            number = DigitsSignificant(static_cast<double>(magnitude),
                                       isSingle ? kSingleCustomDigits : kDoubleCustomDigits);
            number.negative = negative;
            number.floating = true;
            return FormatCustom(std::move(number), format, info);
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            // R ignores any precision, and G0 behaves like plain G.
            int precision =
                (spec.letter == 'R' || spec.letter == 'r' || spec.precision <= 0) ? -1 : spec.precision;
            int maxDigits;
            if (precision < 0) {
                number = DigitsShortest(magnitude);
                // At least the round-trip count is used, so a short value such as 100000 (one
                // stored digit) is not pushed into exponent form.
                maxDigits = std::max(static_cast<int>(number.digits.size()), roundTripDigits);
            } else {
                number = DigitsSignificant(static_cast<double>(magnitude), precision);
                maxDigits = precision;
            }
            number.negative = negative;
            char expChar = (spec.letter == 'g') ? 'e' : 'E';
            FormatGeneral(out, number, maxDigits, info, expChar);
            return withSign(out);
        }
        case 'E':
        case 'e': {
            int precision = spec.precision < 0 ? 6 : spec.precision;
            number = DigitsSignificant(static_cast<double>(magnitude), precision + 1);
            number.negative = negative;
            FormatScientific(out, number, precision + 1, info, spec.letter);
            return withSign(out);
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int precision = spec.precision < 0 ? info.numberDecimalDigits : spec.precision;
            number = DigitsFixed(static_cast<double>(magnitude), precision);
            // The sign comes from the original value, not the rounded digits: -0.001 with F2 gives
            // -0.00 when the negative sign is "-".
            number.negative = negative;
            bool grouped = spec.letter == 'N' || spec.letter == 'n';
            FormatFixed(out, number, precision, info, grouped);
            if (!number.negative) return out;
            return grouped ? ApplyNumberNegativePattern(out, info) : info.negativeSign + out;
        }
        case 'P':
        case 'p': {
            int precision = spec.precision < 0 ? info.percentDecimalDigits : spec.precision;
            // Rounds two places further because the scale is raised by 2 afterwards: 0.12345 with
            // P1 is rounded to 0.123 and shown as 12.3. Zero keeps scale 0, since a scale of 2
            // would print it as "00".
            number = DigitsFixed(static_cast<double>(magnitude), precision + 2);
            if (!number.digits.empty()) number.scale += 2;
            number.negative = negative;
            FormatFixed(out, number, precision, info, true);
            return ApplyPercentPattern(out, number.negative, info);
        }
        default:
            BadSpecifier();
    }
}

}  // namespace

std::string ToString(double value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture);
}

std::string ToString(float value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture);
}

// Fixes seven significant digits instead of the shortest round-trip form, so one third gives
// 0.3333333 with "." as the decimal separator.
std::string ToStringGeneral7(float value, const CultureInfo& culture) {
    return FormatFloating(value, "G7", culture);
}

std::string ToString(bool value) {
    return value ? "True" : "False";
}

std::string ToString(char value) {
    return std::string(1, value);
}

namespace detail {

// The magnitude is unsigned and separate from the sign, so it can hold the absolute value of the
// lowest 64-bit integer. `bits` and `bitWidth` serve only hexadecimal output; the other formats
// work from magnitude and sign.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::uint64_t bits, int bitWidth,
                          std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    const Specifier spec = ParseSpecifier(format);
    NumberBuffer number = DigitsInteger(magnitude);
    number.negative = negative;
    std::string out;
    auto withSign = [&](std::string body) { return number.negative ? info.negativeSign + body : body; };

    switch (spec.letter) {
        case 0:
            return FormatCustom(std::move(number), format, info);
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            // Precision is a minimum length here, and the zeros go in before the sign is added: -5
            // with D3 gives -005.
            if (spec.precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
            return withSign(digits);
        }
        case 'X':
        case 'x': {
            const char* alphabet = spec.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            // Masking removes sign-extension bits, so an 8-bit value with all bits set prints FF
            // rather than sixteen digits. Width 64 is handled apart because shifting a 64-bit
            // value by 64 is undefined.
            std::uint64_t masked = bitWidth >= 64 ? bits : (bits & ((std::uint64_t{1} << bitWidth) - 1));
            std::string digits;
            // The loop body runs at least once, so zero prints as "0".
            do {
                digits.insert(digits.begin(), alphabet[masked & 0xF]);
                masked >>= 4;
            } while (masked != 0);
            if (spec.precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
            return digits;
        }
        case 'G':
        case 'g': {
            // Without a precision an integer prints all its digits (trailing zeros included, so 100 is
            // "100").
            if (spec.precision < 1) return withSign(std::to_string(magnitude));
            const int maxDigits = spec.precision;
            // The digits are still exact and must be cut before layout: 12345 with G2 becomes "12"
            // with scale 5, which exceeds 2 and prints as 1.2E+04.
            RoundNumber(number, maxDigits, true);
            FormatGeneral(out, number, std::max(maxDigits, 1), info, spec.letter == 'g' ? 'e' : 'E');
            return withSign(out);
        }
        case 'E':
        case 'e': {
            int precision = spec.precision < 0 ? 6 : spec.precision;
            // Integers round half up on their decimal digits, unlike the half-to-even conversion
            // used for floating point: 25 with E0 gives 3E+001 here, but 2E+001 as a double.
            RoundNumber(number, precision + 1, true);
            FormatScientific(out, number, precision + 1, info, spec.letter);
            return withSign(out);
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int precision = spec.precision < 0 ? info.numberDecimalDigits : spec.precision;
            bool grouped = spec.letter == 'N' || spec.letter == 'n';
            // An integer has no fraction, so no rounding is needed and the decimals are filled
            // with zeros.
            FormatFixed(out, number, precision, info, grouped);
            if (!number.negative) return out;
            return grouped ? ApplyNumberNegativePattern(out, info) : info.negativeSign + out;
        }
        case 'P':
        case 'p': {
            int precision = spec.precision < 0 ? info.percentDecimalDigits : spec.precision;
            // Multiplies by 100 through the scale, so even the largest magnitude cannot overflow.
            if (!number.digits.empty()) number.scale += 2;
            FormatFixed(out, number, precision, info, true);
            return ApplyPercentPattern(out, number.negative, info);
        }
        default:
            BadSpecifier();
    }
}

}  // namespace detail

}  // namespace engine
