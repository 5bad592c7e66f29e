#pragma once
// String operations: short number forms (12345 shown as 12.3k), character removal, Pascal case to snake
// case, last-occurrence replacement, parsing with defaults, and searching with a predicate. Stateless; any
// thread. Texts are bytes (UTF-8): the letter and control-character rules apply to ASCII only, so other
// characters pass through untouched.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class StringExtension {
public:
    static constexpr char ASCII_NL = 10;
    static constexpr char ASCII_WS = 32;

    /// Every run of four or more digits shortened to thousands ("k", from 4 digits) or millions ("M", from
    /// 7): a kept part of one or two digits gets the first dropped digit as one decimal unless it is 0.
    static std::string GetShortNumberForm(std::string_view s);
    /// Without the characters below 32 except the line feed.
    static std::string RemoveCharsControl(std::string_view s);
    static std::string RemoveChars(std::string_view s, char removeChar);
    static std::string RemoveCharsNewline(std::string_view s) { return RemoveChars(s, ASCII_NL); }
    static std::string RemoveCharsWhiteSpace(std::string_view s) { return RemoveChars(s, ASCII_WS); }
    /// Upper-case letters lowered, each but a leading one preceded by '_' (ABTest gives a_b_test).
    static std::string PascalToSnakeCase(std::string_view s);
    /// The last occurrence of `find` (ordinal comparison) replaced; `source` unchanged when there is none or
    /// `find` is empty.
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                             std::string_view replace);

    /// The number, or the default when the text does not parse (current culture).
    static float ParseFloat(std::string_view str, float defaultValue);
    static std::int32_t ParseInt(std::string_view str, std::int32_t defaultValue);
    static std::uint16_t ParseUShort(std::string_view str, std::uint16_t defaultValue);

    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    static bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
    static bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }

    /// Index of the first / last character the callback accepts; −1 when none (or no callback).
    static int IndexOf(std::string_view s, const std::function<bool(char)>& callback);
    static int LastIndexOf(std::string_view s, const std::function<bool(char)>& callback);
};
