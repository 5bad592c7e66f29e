/*
 * Holds the field's value as UTF-8 and passes incoming text, one character at a time, through a
 * filter that builds the candidate value. A candidate equal to the current text is dropped;
 * otherwise it is stored, shown by UpdateLabel and then reported, so listeners find text and label
 * in step. Focus is a separate flag that text changes neither need nor touch: activation sets it,
 * and ending the edit clears it and raises endEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Exceptions.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

namespace {

// Reads one UTF-8 sequence at `i`; malformed bytes are taken one at a time as they are.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // A sequence cut off by the end of the string counts as a single byte, which also keeps the
    // loop below in bounds. The result is at least 1, so callers stepping by it make progress.
    if (i + length > s.size()) return 1;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

// Expects a piece measured by SequenceLength. The bytes E2 82 AC give 0x2000 + 0x80 + 0x2C =
// 0x20AC; a lone byte yields its own value.
char32_t Decode(std::string_view sequence) {
    const auto b = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(sequence[k]));
    };
    switch (sequence.size()) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default:
            return b(0);
    }
}

std::size_t CountCharacters(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += SequenceLength(s, i)) ++count;
    return count;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// Judges a character against the text accepted so far, so the result depends on order: a decimal
// field turns "-1.5,2" into "-1.52", because the comma comes after a separator.
bool InputField::Accepts(const std::string& current, char32_t c) const {
    // A single-line field takes no line breaks or tabs; nothing takes NUL.
    if (c == U'\0' || c == U'\n' || c == U'\r' || c == U'\t') return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            // Either separator, once: the number is parsed later in whichever culture is current.
            if (IsDigit(c)) return true;
            if (c == U'-') return current.empty();
            return (c == U'.' || c == U',') && current.find_first_of(".,") == std::string::npos;
    }
    return false;
}

void InputField::AppendFiltered(std::string& target, std::string_view input) const {
    std::size_t count = CountCharacters(target);
    for (std::size_t i = 0; i < input.size();) {
        const std::size_t length = SequenceLength(input, i);
        const std::string_view sequence = input.substr(i, length);
        i += length;
        // The limit counts what is already in the target too. Rejected characters use up none of
        // it: with a limit of 3, an integer field turns "1a234" into "123".
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(target, Decode(sequence))) continue;
        target.append(sequence);
        ++count;
    }
}

void InputField::Set(std::string_view value, bool notify) {
    std::string next;
    AppendFiltered(next, value);
    // The filtered result is compared, not the raw input: setting "12x" on an integer field that
    // holds "12" reports nothing.
    if (next == text) return;
    text = std::move(next);
    UpdateLabel();
    if (notify) valueChanged.Raise(text);
}

void InputField::SetCharacterLimit(int value) {
    if (value < 0) throw ArgumentOutOfRangeException("value", "The character limit must not be negative.");
    characterLimit = value;
    SetText(std::string(text));
}

void InputField::SetContentType(ContentType value) {
    contentType = value;
    SetText(std::string(text));
    // SetText returns early when the filter leaves the text as it was, yet a switch to or from
    // Password still changes what the label must show.
    UpdateLabel();
}

void InputField::SetTextComponent(TextGraphic* value) {
    textComponent = value;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* value) {
    placeholder = value;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (TextGraphic* label = textComponent.Get()) {
        if (contentType == ContentType::Password) {
            std::string bullets;
            // One mark per character rather than per byte, so the label does not show more marks
            // than there are characters.
            for (std::size_t n = CountCharacters(text); n > 0; --n) bullets += "*";
            label->SetText(std::move(bullets));
        } else {
            label->SetText(text);
        }
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::ActivateInputField() {
    if (CanReact()) run->focused = true;
}

void InputField::DeactivateInputField() {
    if (!run->focused) return;
    // Cleared before the event is raised, so a handler that calls Submit or DeactivateInputField
    // again stops at the check above and endEdit is not raised twice.
    run->focused = false;
    endEdit.Raise(text);
}

void InputField::AppendText(std::string_view typed) {
    std::string next = text;
    AppendFiltered(next, typed);
    if (next == text) return;
    text = std::move(next);
    UpdateLabel();
    valueChanged.Raise(text);
}

void InputField::Backspace() {
    if (text.empty()) return;
    std::size_t last = 0;
    // Walks from the start to find where the last sequence begins. In "aé", three bytes long,
    // `last` ends at 1, and the erase removes both bytes of the accented letter.
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) last = i;
    text.erase(last);
    UpdateLabel();
    valueChanged.Raise(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
    // An unfocused field that could not be activated leaves the event system's selection alone.
    if (!run->focused) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(GetGameObject());
}

void InputField::OnSwitched(bool on) {
    Selectable::OnSwitched(on);
    // Switching off drops the focus quietly; the edit is not confirmed.
    if (!on) run->focused = false;
}

}  // namespace engine
