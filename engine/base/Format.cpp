/*
 * Expands a composite text in one pass from left to right, copying plain characters and replacing
 * each item with its formatted argument. An item is read in the order index, alignment, format,
 * and its argument is then written through the function pointer stored with it. Any malformed item
 * throws, so the caller gets either the whole result or none.
 */
#include "engine/base/Format.h"

#include "engine/base/Exceptions.h"

namespace engine::detail {

namespace {

// Exclusive limit, so 999999 is the largest index or width. It is tested after every digit, which
// keeps the value at or below 9999999 and the int from overflowing.
constexpr int kMaxIndexOrWidth = 1000000;

[[noreturn]] void FormatError() {
    throw FormatException("Input string was not in a correct format.");
}

// Counts the bytes that do not continue a UTF-8 sequence, so "é", stored as C3 A9, counts as one.
// Padding therefore depends on code points and not on bytes.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

std::string FormatComposite(const CultureInfo& culture, std::string_view composite,
                            std::span<const FormatArg> args) {
    std::string out;
    out.reserve(composite.size() + 16 * args.size());
    const std::size_t length = composite.size();
    std::size_t pos = 0;
    while (pos < length) {
        char ch = composite[pos++];
        // Closing braces that belong to an item are consumed further down, so one met here must be
        // doubled.
        if (ch == '}') {
            if (pos < length && composite[pos] == '}') {
                out.push_back('}');
                ++pos;
                continue;
            }
            FormatError();
        }
        if (ch != '{') {
            out.push_back(ch);
            continue;
        }
        // Tested before the index, so "{{0}}" yields the literal "{0}".
        if (pos < length && composite[pos] == '{') {
            out.push_back('{');
            ++pos;
            continue;
        }

        // Index.
        if (pos >= length || composite[pos] < '0' || composite[pos] > '9') FormatError();
        int index = 0;
        while (pos < length && composite[pos] >= '0' && composite[pos] <= '9') {
            index = index * 10 + (composite[pos++] - '0');
            if (index >= kMaxIndexOrWidth) FormatError();
        }
        while (pos < length && composite[pos] == ' ') ++pos;

        // Alignment.
        bool leftAlign = false;
        // Zero stands for no alignment, which makes "{0,0}" the same as "{0}".
        int width = 0;
        if (pos < length && composite[pos] == ',') {
            ++pos;
            while (pos < length && composite[pos] == ' ') ++pos;
            if (pos < length && composite[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= length || composite[pos] < '0' || composite[pos] > '9') FormatError();
            while (pos < length && composite[pos] >= '0' && composite[pos] <= '9') {
                width = width * 10 + (composite[pos++] - '0');
                if (width >= kMaxIndexOrWidth) FormatError();
            }
            while (pos < length && composite[pos] == ' ') ++pos;
        }

        // Format string, up to the closing brace.
        std::string_view itemFormat;
        if (pos < length && composite[pos] == ':') {
            std::size_t start = ++pos;
            // The format ends at the first closing brace, and braces cannot be escaped inside it.
            // For "{0:N2}" the loop stops just past the brace, and the extra 1 subtracted below
            // leaves "N2".
            for (;;) {
                if (pos >= length) FormatError();
                char c = composite[pos++];
                if (c == '}') break;
                if (c == '{') FormatError();
            }
            itemFormat = composite.substr(start, pos - start - 1);
        } else {
            if (pos >= length || composite[pos] != '}') FormatError();
            ++pos;
        }

        // Checked only after the item has been read, so a syntax error is reported ahead of a bad
        // index.
        if (static_cast<std::size_t>(index) >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");

        const FormatArg& arg = args[static_cast<std::size_t>(index)];
        if (width == 0) {
            arg.append(out, arg.value, itemFormat, culture);
            continue;
        }
        // Left padding has to be written before the item, so the item is built apart to learn its
        // length. "ab" with width 5 gets three spaces in front, and with -5 three behind.
        std::string item;
        arg.append(item, arg.value, itemFormat, culture);
        std::size_t itemLength = CodePointCount(item);
        // The comparison prevents unsigned wraparound; an item longer than its width is written
        // whole.
        std::size_t padding =
            static_cast<std::size_t>(width) > itemLength ? static_cast<std::size_t>(width) - itemLength : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += item;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

}  // namespace engine::detail
