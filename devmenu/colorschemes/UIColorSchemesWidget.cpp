/*
 * Turns dropdown and picker events into edits of the stored presets. Init fills the scheme list
 * and connects the handlers, Start queues the first selection, and after that control runs
 * downwards: choosing a scheme picks its first preset, choosing a preset picks its first property,
 * and the property decides which colour the picker shows and edits. currentScheme, currentPreset
 * and currentAdapterProperty carry that choice between the handlers. Both pointers lead into the
 * storage's own lists, so they stay good only while those lists keep their elements in place.
 */
#include "devmenu/colorschemes/UIColorSchemesWidget.h"

#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "devmenu/colorschemes/ShaderUtils.h"
#include "devmenu/views/ControlRow.h"
#include "engine/core/GameObject.h"

namespace DevMenu {

using ColorSchemeEditor::ColorSchemeStorage;

void UIColorSchemesWidget::Init(ValueHandler<engine::Color> onChange) {
    auto storage = ColorSchemeStorage::Instance();
    // With no schemes the whole view is switched off and nothing is connected, so the caller's
    // callback is dropped too.
    if (storage->Schemes().empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    schemesList->ClearOptions();
    presetsList->ClearOptions();
    propertiesList->ClearOptions();
    Listen(schemesList->onValueChanged(), &UIColorSchemesWidget::OnChangeColorScheme);
    Listen(presetsList->onValueChanged(), &UIColorSchemesWidget::OnChangePreset);
    Listen(propertiesList->onValueChanged(), &UIColorSchemesWidget::OnAdapterPropertyChanged);
    Listen(revertButton->onClick(), &UIColorSchemesWidget::OnRevertPreset);
    std::vector<std::string> names;
    for (const auto& scheme : storage->Schemes()) names.push_back(scheme.SchemeName());
    schemesList->AddOptions(names);
    onColorChangedCallback = std::move(onChange);
    colorWidget->Init("", engine::Color::White(), [this](engine::Color c) { OnColorChanged(c); });
}

void UIColorSchemesWidget::Start() {
    if (!hackPickerTrigger) StartRoutine(FirstSelection());
}

engine::Routine UIColorSchemesWidget::FirstSelection() {
    co_await engine::WaitForEndOfFrame{};
    OnChangeColorScheme(0);
    if (currentScheme && !currentScheme->Presets().empty()) {
        OnChangePreset(0);
        OnAdapterPropertyChanged(0);
    }
    // Set last, so FirstSelectionDone turns true only after the selection has run, even when there
    // was no scheme to select.
    hackPickerTrigger = true;
}

void UIColorSchemesWidget::OnChangeColorScheme(int index) {
    auto& schemes = ColorSchemeStorage::Instance()->EditableSchemes();
    if (index < 0 || static_cast<std::size_t>(index) >= schemes.size()) return;
    currentScheme = &schemes[static_cast<std::size_t>(index)];
    // Must come before the null test below: it replaces currentPreset, which until then still
    // points into the previous scheme, with this scheme's first preset or null.
    SetUpSchemeControls();
    if (!currentPreset) return;
    currentScheme->Apply(*currentPreset);
    ShowGradient();
}

void UIColorSchemesWidget::SetUpSchemeControls() {
    if (!currentScheme) return;
    std::vector<std::string> aliases;
    for (const auto& preset : currentScheme->Presets()) aliases.push_back(preset.PresetAlias);
    if (!aliases.empty()) {
        currentPreset = &currentScheme->EditablePresets().front();
        presetsList->ClearOptions();
        presetsList->AddOptions(aliases);
        // Set silently because currentPreset already holds entry 0; OnChangeColorScheme applies
        // the preset once the controls are ready.
        presetsList->SetValueWithoutNotify(0);
        ShowControlRow(this, presetsList.Get(), true);
    } else {
        currentPreset = nullptr;
        ShowControlRow(this, presetsList.Get(), false);
    }
    const ColorSchemeEditor::IColorAccess* access = currentScheme->ColorAccess();
    if (access && currentPreset && access->ColorsCount() > 0) {
        std::vector<std::string> names;
        for (int i = 0; i < access->ColorsCount(); ++i) names.push_back(access->GetColorFieldNameByIndex(i));
        propertiesList->ClearOptions();
        propertiesList->AddOptions(names);
        propertiesList->SetValueWithoutNotify(0);
        ShowControlRow(this, propertiesList.Get(), true);
        OnAdapterPropertyChanged(0);
    } else {
        ShowControlRow(this, propertiesList.Get(), false);
    }
    gradientImage->GetGameObject()->SetActive(access && access->IsGradientApplicable());
}

void UIColorSchemesWidget::ShowGradient() {
    const ColorSchemeEditor::IColorAccess* access = currentScheme->ColorAccess();
    if (!access || !access->IsGradientApplicable()) return;
    gradientImage->SetTexture(ColorSchemeEditor::ShaderUtils::GenerateTextureFromGradient(
        currentPreset->Gradient, kGradientWidth, kGradientHeight));
}

void UIColorSchemesWidget::OnChangePreset(int index) {
    if (!currentScheme) return;
    auto& presets = currentScheme->EditablePresets();
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
    currentPreset = &presets[static_cast<std::size_t>(index)];
    propertiesList->SetValueWithoutNotify(0);
    // Applied before the picker is refreshed: for a colour this preset lacks, PresetColor reads
    // the target, which should already wear the new preset.
    currentScheme->Apply(*currentPreset);
    OnAdapterPropertyChanged(0);
}

// Looks in the preset, then on the target, then falls back to white. Both currentPreset and
// currentScheme must be set; the callers check that.
engine::Color UIColorSchemesWidget::PresetColor(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i < currentPreset->Colors.size()) return currentPreset->Colors[i];
    if (const ColorSchemeEditor::IColorAccess* access = currentScheme->ColorAccess()) {
        auto current = access->GetColor(currentScheme->Target());
        if (current && i < current->size()) return (*current)[i];
    }
    return engine::Color::White();
}

void UIColorSchemesWidget::OnAdapterPropertyChanged(int index) {
    // Stored even when the tests below stop the method, so a negative index also turns off editing
    // in OnColorChanged.
    currentAdapterProperty = index;
    if (!currentScheme || !currentPreset || index < 0) return;
    const ColorSchemeEditor::IColorAccess* access = currentScheme->ColorAccess();
    colorWidget->SetLabel(access ? access->GetColorFieldNameByIndex(index) : "");
    colorWidget->SetCurrentColor(PresetColor(index));
}

void UIColorSchemesWidget::OnColorChanged(engine::Color color) {
    if (onColorChangedCallback) onColorChangedCallback(color);
    if (!currentScheme || !currentPreset || currentAdapterProperty < 0) return;
    // With 1 stored colour and property 3 chosen, the loop adds entries 1, 2 and 3 from the
    // target, then entry 3 takes the picked colour.
    auto& colors = currentPreset->Colors;
    const auto index = static_cast<std::size_t>(currentAdapterProperty);
    // A short preset grows, keeping the target's current colours for the properties it skipped.
    for (std::size_t i = colors.size(); i <= index; ++i) colors.push_back(PresetColor(static_cast<int>(i)));
    colors[index] = color;
    currentScheme->Apply(*currentPreset);
}

// Only the target changes back: currentPreset and its edited colours stay, so the next pick
// applies the edited preset again.
void UIColorSchemesWidget::OnRevertPreset() {
    if (currentScheme && currentScheme->OriginalPreset())
        currentScheme->Apply(*currentScheme->OriginalPreset());
}

}  // namespace DevMenu
