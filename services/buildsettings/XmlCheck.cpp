/*
 * Scans the text once from left to right with one offset and a stack of open element names, and
 * throws at the first fault found. The main loop chooses between markup and character data by the
 * current character. The parsing helpers start at the shared offset and leave it just past what
 * they accepted, so the order of their calls is the grammar. Nothing is built: returning without
 * an exception is the result.
 */
#include "services/buildsettings/XmlCheck.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"

namespace {

// Holds a view, not a copy, so the text must outlive the object; the offset and stack are not
// reset, so one object serves one run.
class Checker {
public:
    explicit Checker(std::string_view input) : text(input) {}

    // Each pass moves the offset forward or throws, so the loop ends. Empty text passes, and of
    // several unclosed elements the innermost is named: "<a><b>" reports b.
    void Run() {
        while (at < text.size()) {
            if (text[at] == '<') {
                Markup();
            } else {
                CharacterData();
            }
        }
        if (!open.empty()) Fail("element <" + open.back() + "> is not closed");
    }

private:
    // The offset is where the scan stands, which can be past the fault: "<a></b>" is reported at
    // 7, after the whole end tag was read.
    [[noreturn]] void Fail(const std::string& what) const {
        throw engine::FormatException("Not well-formed XML: " + what + " (at offset " + std::to_string(at) +
                                      ")");
    }

    std::string Where() const { return open.empty() ? "the top level" : "element <" + open.back() + ">"; }

    static bool NameStart(char c) {
        // The cast matters: a negative char passed to the character functions would be undefined
        // behaviour.
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':';
    }
    static bool NameChar(char c) {
        return NameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    }

    std::string Name() {
        std::size_t start = at;
        if (at >= text.size() || !NameStart(text[at])) Fail("a name expected in " + Where());
        while (at < text.size() && NameChar(text[at])) ++at;
        return std::string(text.substr(start, at - start));
    }

    void Blanks() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }

    // Expects the offset on the '&' and leaves it after the ';'.
    void Reference(const std::string& inWhat) {
        std::size_t end = text.find(';', at);
        // A ';' more than 12 bytes away is taken as unrelated text, so the '&' counts as bare.
        if (end == std::string_view::npos || end - at > 12) Fail("a bare '&' in " + inWhat);
        std::string_view ref = text.substr(at + 1, end - at - 1);
        static const std::set<std::string_view> named{"lt", "gt", "amp", "apos", "quot"};
        bool ok = named.count(ref) > 0;
        if (!ok && ref.size() > 1 && ref[0] == '#') {
            // Drops "#x" or "#": "&#x1F;" leaves "1F" to test as hexadecimal and "&#65;" leaves
            // "65" as decimal, while "&#x;" leaves nothing and is refused.
            std::string_view digits = ref.substr(ref[1] == 'x' ? 2 : 1);
            ok = !digits.empty();
            for (char c : digits)
                ok = ok && (ref[1] == 'x' ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                                          : std::isdigit(static_cast<unsigned char>(c)) != 0);
        }
        if (!ok) Fail("an unknown reference '&" + std::string(ref) + ";' in " + inWhat);
        at = end + 1;
    }

    void CharacterData() {
        if (text[at] == '&') {
            Reference(Where());
            return;
        }
        // Blanks are let through here so that a fragment's top-level elements may stand on
        // separate lines.
        if (open.empty() && !std::isspace(static_cast<unsigned char>(text[at])))
            Fail("text outside any element");
        ++at;
    }

    void Skip(std::string_view end, const std::string& what) {
        std::size_t found = text.find(end, at);
        if (found == std::string_view::npos) Fail(what + " is not closed in " + Where());
        at = found + end.size();
    }

    void Markup() {
        std::string_view rest = text.substr(at);
        // The longer openings must be tested before "<!", or a comment such as "<!-- a > b -->"
        // would end at its first '>'.
        if (rest.starts_with("<!--")) return Skip("-->", "a comment");
        if (rest.starts_with("<![CDATA[")) return Skip("]]>", "a CDATA section");
        if (rest.starts_with("<?")) return Skip("?>", "a processing instruction");
        if (rest.starts_with("<!")) return Skip(">", "a declaration");
        if (rest.starts_with("</")) {
            at += 2;
            std::string name = Name();
            Blanks();
            if (at >= text.size() || text[at] != '>') Fail("end tag </" + name + "> is not closed");
            ++at;
            // Only the innermost open element may close, so "<a><b></a>" fails on b, and an end
            // tag with nothing open fails too.
            if (open.empty() || open.back() != name) {
                Fail("end tag </" + name + "> does not match " + Where());
            }
            open.pop_back();
            return;
        }
        ++at;
        std::string name = Name();
        std::set<std::string> attributes;
        for (;;) {
            // Remembers the offset before the blanks; if it has not moved and the tag does not end
            // here, the next attribute touches what precedes it, as in a="1"b="2". Blanks before
            // the closing '>' stay optional because both tag ends are tested first.
            std::size_t before = at;
            Blanks();
            if (at >= text.size()) Fail("start tag <" + name + "> is not closed");
            if (text.substr(at).starts_with("/>")) {
                // A self-closing element never goes on the stack, as no end tag will follow.
                at += 2;
                return;
            }
            if (text[at] == '>') {
                ++at;
                open.push_back(name);
                return;
            }
            if (at == before) Fail("attributes of element <" + name + "> must be separated by blanks");
            std::string attribute = Name();
            if (!attributes.insert(attribute).second) {
                Fail("attribute '" + attribute + "' repeated in element <" + name + ">");
            }
            Blanks();
            if (at >= text.size() || text[at] != '=')
                Fail("attribute '" + attribute + "' of element <" + name + "> has no value");
            ++at;
            Blanks();
            if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) {
                Fail("attribute '" + attribute + "' of element <" + name + "> is not quoted");
            }
            char quote = text[at++];
            // Only the quote that opened the value ends it, so the other kind may appear inside. A
            // reference moves the offset past itself, hence the single step only in the other
            // branch.
            while (at < text.size() && text[at] != quote) {
                if (text[at] == '<') Fail("'<' in attribute '" + attribute + "' of element <" + name + ">");
                if (text[at] == '&') {
                    Reference("attribute '" + attribute + "' of element <" + name + ">");
                } else {
                    ++at;
                }
            }
            if (at >= text.size())
                Fail("attribute '" + attribute + "' of element <" + name + "> is not closed");
            ++at;
        }
    }

    std::string_view text;
    std::size_t at = 0;
    std::vector<std::string> open;
};

}  // namespace

void CheckWellFormedXml(std::string_view text) {
    Checker(text).Run();
}
