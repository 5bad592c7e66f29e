/*
 * Shortens numbers inside text, filters and rewrites characters, parses numbers and searches by
 * predicate. The rewriting methods return a new string and leave their input alone. Parsing falls
 * back on the caller's default, and the index searches return -1 when nothing fits. Text is
 * handled byte by byte, so only ASCII digits and capitals are recognised.
 */
#include "foundation/text/StringExtension.h"

#include "engine/base/Parse.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The short form of one run of digits.
std::string ShortRun(std::string_view digits) {
    // Digits are cut, not rounded: 1999 keeps one digit and becomes "1.9k". Runs longer than nine
    // digits still use 'M', so 1234567890 becomes "1234M".
    const std::size_t n = digits.size();
    if (n <= 3) return std::string(digits);
    const std::size_t dropped = n <= 6 ? 3 : 6;
    const std::size_t kept = n - dropped;
    std::string out(digits.substr(0, kept));
    // A decimal appears only beside one or two kept digits and only when it is not zero: 12345678
    // gives "12.3M", 1050 gives "1k" and 123456 gives "123k".
    if (kept <= 2 && digits[kept] != '0') {
        out.push_back('.');
        out.push_back(digits[kept]);
    }
    out.push_back(n <= 6 ? 'k' : 'M');
    return out;
}

}  // namespace

std::string StringExtension::GetShortNumberForm(std::string_view s) {
    // Runs are independent, so rewriting them front to back gives what a scan from the end gives.
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // Other characters pass through and separate the runs, so "1500/20000" becomes "1.5k/20k".
        if (!IsDigit(s[i])) {
            out.push_back(s[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && IsDigit(s[end])) ++end;
        out += ShortRun(s.substr(i, end - i));
        i = end;
    }
    return out;
}

std::string StringExtension::RemoveCharsControl(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Where char is signed, bytes of 128 and above are negative; without the cast, UTF-8 text
        // would lose them.
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL) out.push_back(c);
    }
    return out;
}

std::string StringExtension::RemoveChars(std::string_view s, char removeChar) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c != removeChar) out.push_back(c);
    }
    return out;
}

std::string StringExtension::PascalToSnakeCase(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            // Each capital after the first character gets its own underscore, so "MyHTTPId"
            // becomes "my_h_t_t_p_id".
            if (i > 0) out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // rfind would place an empty `find` at the end of the source and append `replace`, so it
    // counts as not found.
    const std::size_t at = find.empty() ? std::string_view::npos : source.rfind(find);
    if (at == std::string_view::npos) return std::string(source);
    std::string out(source.substr(0, at));
    out += replace;
    out += source.substr(at + find.size());
    return out;
}

float StringExtension::ParseFloat(std::string_view str, float defaultValue) {
    float value = 0;
    return engine::TryParseFloat(str, value) ? value : defaultValue;
}

std::int32_t StringExtension::ParseInt(std::string_view str, std::int32_t defaultValue) {
    std::int32_t value = 0;
    return engine::TryParseInt32(str, value) ? value : defaultValue;
}

std::uint16_t StringExtension::ParseUShort(std::string_view str, std::uint16_t defaultValue) {
    std::uint16_t value = 0;
    return engine::TryParseUInt16(str, value) ? value : defaultValue;
}

int StringExtension::IndexOf(std::string_view s, const std::function<bool(char)>& callback) {
    // Calling an empty std::function throws, so it is treated as matching nothing.
    if (!callback) return -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (callback(s[i])) return static_cast<int>(i);
    }
    return -1;
}

int StringExtension::LastIndexOf(std::string_view s, const std::function<bool(char)>& callback) {
    if (!callback) return -1;
    // The test comes before the decrement, so the body sees size - 1 down to 0 and empty text
    // never enters it.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (callback(s[i])) return static_cast<int>(i);
    }
    return -1;
}
