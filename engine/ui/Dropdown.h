#pragma once
// A dropdown: a list of options and the index of the chosen one, shown in a caption. onValueChanged is raised
// only when the index changes. Clearing the options puts the value back to 0 without a report, so a dropdown
// whose options were replaced stands on its first entry. The list itself is drawn by the adapter while the
// dropdown is expanded; a click on the dropdown expands it and SelectOption picks an entry and collapses it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

class Texture2D;

struct DropdownOption {
    std::string text;
    std::shared_ptr<Texture2D> image;

    DropdownOption() = default;
    DropdownOption(std::string text, std::shared_ptr<Texture2D> image = nullptr)
        : text(std::move(text)), image(std::move(image)) {}
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    using OptionData = DropdownOption;

    Dropdown() = default;
    // A copy keeps options and value, not whether the list was open.
    Dropdown(const Dropdown& other) = default;

    EventSource<int> onValueChanged() { return valueChanged; }

    const std::vector<OptionData>& Options() const { return options; }
    // Replaces the list (the value is kept) and refreshes the caption.
    void SetOptions(std::vector<OptionData> entries);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& entries);

    int Value() const { return value; }
    // Clamped to the options; ignored while there are no options.
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }

    // The caption shows the chosen option's text (and image); either may be absent.
    TextGraphic* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(TextGraphic* value);
    Image* CaptionImage() const { return captionImage.Get(); }
    void SetCaptionImage(Image* value);
    void RefreshShownValue();

    bool IsExpanded() const { return run->expanded; }
    void Show();
    void Hide() { run->expanded = false; }
    // The user picked entry `index` from the expanded list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnSwitched(bool on) override;

private:
    Event<int> valueChanged;
    void Set(int index, bool notify);

    std::vector<OptionData> options;
    Ref<TextGraphic> captionText;
    Ref<Image> captionImage;
    int value = 0;
    // Whether the list is open; a copy starts closed.
    struct RunState {
        bool expanded = false;
    };
    ResetOnCopy<RunState> run;
};

}  // namespace engine
