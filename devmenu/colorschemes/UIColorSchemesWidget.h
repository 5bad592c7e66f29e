#pragma once
// The colour-scheme view of the developer menu: pick a scheme, a preset and one colour property, and edit
// that colour with the picker; every edit is written into the stored preset and applied at once. Revert
// restores the look captured at the scheme's first Apply.
//
// The first selection waits for the end of the view's first frame (the picker lays itself out first).
// Presets may hold fewer colours than the access has properties: reading such a colour shows the target's
// current one, and writing it grows the preset.

#include <vector>

#include "devmenu/Widgets.h"
#include "devmenu/colorschemes/ColorScheme.h"
#include "devmenu/views/UIColorWidget.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RawImage.h"

namespace DevMenu {

class UIColorSchemesWidget final : public engine::Behaviour {
public:
    static constexpr int kGradientWidth = 256;
    static constexpr int kGradientHeight = 8;

    void Init(ValueHandler<engine::Color> onChange);

    void OnChangeColorScheme(int index);
    void OnChangePreset(int index);
    void OnAdapterPropertyChanged(int index);
    void OnColorChanged(engine::Color color);
    void OnRevertPreset();

    ColorSchemeEditor::ColorScheme* CurrentScheme() const { return currentScheme; }
    ColorSchemeEditor::ColorSchemePreset* CurrentPreset() const { return currentPreset; }
    int CurrentAdapterProperty() const { return currentAdapterProperty; }
    bool FirstSelectionDone() const { return hackPickerTrigger; }

    void Start() override;

    engine::Ref<engine::Dropdown> schemesList;
    engine::Ref<engine::Dropdown> presetsList;
    engine::Ref<engine::Dropdown> propertiesList;
    engine::Ref<UIColorWidget> colorWidget;
    engine::Ref<engine::Button> revertButton;
    engine::Ref<engine::RawImage> gradientImage;

private:
    engine::Routine FirstSelection();
    void SetUpSchemeControls();
    void ShowGradient();
    // The colour of property `index` of the current preset, or the target's own when the preset is short.
    engine::Color PresetColor(int index) const;

    ColorSchemeEditor::ColorScheme* currentScheme = nullptr;
    ColorSchemeEditor::ColorSchemePreset* currentPreset = nullptr;
    int currentAdapterProperty = -1;
    ValueHandler<engine::Color> onColorChangedCallback;
    bool hackPickerTrigger = false;
};

}  // namespace DevMenu
