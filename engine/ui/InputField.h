#pragma once
// A single-line text input field. The text (UTF-8) is limited to a number of characters when a limit is set,
// and filtered by the content type (whole numbers, decimal numbers, letters and digits). onValueChanged is
// raised when the text changes; onEndEdit with the text when an edit ends (DeactivateInputField, or Submit).
// A click focuses the field and makes it the event system's selected element; a press elsewhere deselects it,
// which ends the edit. While focused the adapter feeds typed text through AppendText and Backspace, or the
// whole edited text through SetText.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    InputField() = default;
    // A copy keeps the settings and text, not the focus.
    InputField(const InputField& other) = default;

    EventSource<const std::string&> onValueChanged() { return valueChanged; }
    EventSource<const std::string&> onEndEdit() { return endEdit; }

    const std::string& GetText() const { return text; }
    // Filters and limits the text, updates the shown text and reports a change.
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }

    // Characters (not bytes); 0 means no limit. A lower limit cuts the current text.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    ContentType GetContentType() const { return contentType; }
    // Changing the type filters the current text.
    void SetContentType(ContentType value);

    // The label showing the text (bullets for passwords) and the graphic shown while the text is empty.
    TextGraphic* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(TextGraphic* value);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* value);

    bool IsFocused() const { return run->focused; }
    void ActivateInputField();
    // Ends the edit: raises onEndEdit when the field was focused.
    void DeactivateInputField();
    // Typed text, added at the end as far as the filter and limit allow; one change report.
    void AppendText(std::string_view typed);
    // Removes the last character.
    void Backspace();
    // The user confirmed the text (Enter).
    void Submit() { DeactivateInputField(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void OnSwitched(bool on) override;

private:
    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;
    void Set(std::string_view value, bool notify);
    // Appends the acceptable characters of `input` to `target`.
    void AppendFiltered(std::string& target, std::string_view input) const;
    bool Accepts(const std::string& current, char32_t character) const;
    void UpdateLabel();

    std::string text;
    Ref<TextGraphic> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    // The edit under way; a copy starts unfocused.
    struct RunState {
        bool focused = false;
    };
    ResetOnCopy<RunState> run;
};

}  // namespace engine
