/*
 * Keeps a dropdown's chosen index, its caption and its open state in step. Changes to the options,
 * the index or the caption targets end in RefreshShownValue, which redraws the caption from the
 * current entry.
 */
#include "engine/ui/Dropdown.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

void Dropdown::SetOptions(std::vector<OptionData> entries) {
    options = std::move(entries);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly, because Set ignores calls while the list is empty.
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) options.emplace_back(text);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& entries) {
    options.insert(options.end(), entries.begin(), entries.end());
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    if (options.empty()) return;
    const int next = Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping: with three options and value 2, SetValue(9) becomes 2 and reports
    // nothing.
    if (next == value) return;
    value = next;
    RefreshShownValue();
    if (notify) valueChanged.Raise(value);
}

void Dropdown::SetCaptionText(TextGraphic* v) {
    captionText = v;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* v) {
    captionImage = v;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = nullptr;
    if (!options.empty()) {
        // SetOptions can leave value beyond a shorter list. With value 4 and two options the
        // caption shows entry 1, while value itself stays 4.
        const int index = Mathf::Clamp(value, 0, static_cast<int>(options.size()) - 1);
        shown = &options[static_cast<std::size_t>(index)];
    }
    if (TextGraphic* text = captionText.Get()) text->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->SetSprite(shown ? shown->image : nullptr);
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::Show() {
    if (CanReact()) run->expanded = true;
}

void Dropdown::SelectOption(int index) {
    // Listeners run before the list closes, so they still see it expanded. Picking the current
    // entry reports nothing but still closes it.
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!CanReact()) return;
    if (run->expanded) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnSwitched(bool on) {
    Selectable::OnSwitched(on);
    if (!on) run->expanded = false;
}

}  // namespace engine
