/*
 * Turns a fragment format and a list of values into manifest text. SetValues first escapes the
 * digit-only values in the caller's list, then has Fill put them into the format. The result is
 * stored apart from the format, so filling again starts from the original placeholders.
 */
#include "services/buildsettings/AndroidManifestElement.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/debug/CustomDebug.h"

namespace {

bool DigitsOnly(std::string_view value) {
    // True for an empty string too, so Fill tests for an empty number itself.
    return std::all_of(value.begin(), value.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// {n} replaced by values[n]; "{{" and "}}" stand for braces; a placeholder without a value stays as written.
std::string Fill(const std::string& format, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are consumed as a pair before placeholders are looked for: "{{0}}" comes
        // out as "{0}", not as the first value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = format.find('}', i);
            std::string_view number(format.data() + i + 1, end == std::string::npos ? 0 : end - i - 1);
            // Fewer than six digits keeps the index at 99999 or below, so stoul cannot overflow.
            if (end != std::string::npos && !number.empty() && DigitsOnly(number) && number.size() < 6) {
                std::size_t index = std::stoul(std::string(number));
                if (index < values.size()) {
                    out += values[index];
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string AndroidManifestElement::Escape(std::string_view value) {
    // Digits are ASCII: one low byte and a zero high byte each in UTF-16 little-endian.
    std::string out;
    for (unsigned char c : value) {
        if (c == 0) continue;
        char group[8];
        std::snprintf(group, sizeof group, "\\u%04X", c);
        out += group;
    }
    return out;
}

void AndroidManifestElement::SetValues(std::vector<std::string>& values) {
    if (values.empty()) {
        CustomDebug::Log("Values is null");
        return;
    }
    for (auto& value : values) {
        if (DigitsOnly(value)) value = Escape(value);
    }
    content = Fill(contentFormat, values);
}
