// The colour-scheme view built through the menu over a registered storage: the deferred first selection,
// switching between schemes of different sizes, editing a colour, reverting, and the empty storage.

#include <gtest/gtest.h>

#include <memory>

#include "../DevMenuFixture.h"
#include "devmenu/BaseDevContent.h"
#include "devmenu/colorschemes/ColorAccesses.h"
#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "devmenu/colorschemes/MaterialSchemeAdapter.h"
#include "devmenu/colorschemes/UIColorSchemesWidget.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"

namespace devmenu_testing {
namespace {

using namespace ColorSchemeEditor;
using DevMenu::UIColorSchemesWidget;
using engine::Color;

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);

ColorSchemePreset Preset(const char* alias, std::vector<Color> colors) {
    ColorSchemePreset preset(colors.size());
    preset.PresetAlias = alias;
    preset.Colors = std::move(colors);
    return preset;
}

// Keeps the colours the widget reports, in order. The callback holds this object's address, so the
// content must not be copied or moved once built; the fixture creates it in place and shares it by
// pointer.
class SchemeContent : public DevMenu::BaseDevContent {
public:
    SchemeContent() {
        AddColorSchemeWidget([this](Color c) { reported.push_back(c); });
    }
    std::vector<Color> reported;
};

class ColorSchemesViewTest : public DevMenuTest {
protected:
    // Registered ahead of the menu, since the view picks up its schemes from the storage under
    // this name.
    ColorSchemesViewTest() { engine::Resources::Register("ColorSchemeStorage", storage); }

    // Builds the menu from the content and answers the scheme view (not yet run a frame).
    UIColorSchemesWidget* Build() {
        DevMenu::DevMenuManager::Initialize(content);
        // Opening the menu lets the deferred first selection take place, so a caller gets a view
        // whose first scheme and preset, if there are any, are already applied.
        Open();
        auto views = Views<UIColorSchemesWidget>();
        return views.empty() ? nullptr : views.back();
    }
    // The dropdown sits in a row object, and it is the row that gets hidden, so the parent's flag
    // is the one to read.
    static bool RowShown(const engine::Dropdown* dropdown) {
        return dropdown->GetTransform()->Parent()->GetGameObject()->ActiveSelf();
    }

    std::shared_ptr<ColorSchemeStorage> storage = std::make_shared<ColorSchemeStorage>();
    std::shared_ptr<SchemeContent> content = std::make_shared<SchemeContent>();
};

TEST_F(ColorSchemesViewTest, TheFirstSchemeAndPresetAreAppliedAtTheEndOfTheFirstFrameAndEditsGoToThePreset) {
    auto* image = engine::GameObject::Create("img")->AddComponent<engine::Image>();
    image->SetColor(kBlue);
    ColorScheme scheme("Image", SchemeType::UiImage, image);
    scheme.EditablePresets() = {Preset("Red", {kRed}), Preset("Green", {kGreen})};
    // The scheme is copied into the storage. From here on the checks look at the stored copy,
    // because edits made through the view do not reach the local one.
    storage->EditableSchemes().push_back(scheme);
    // The menu is set up without Build so that the view can be seen before it opens, while no
    // scheme is selected and the image is still blue.
    DevMenu::DevMenuManager::Initialize(content);
    auto* view = Views<UIColorSchemesWidget>().back();
    EXPECT_EQ(view->CurrentScheme(), nullptr);
    EXPECT_EQ(image->Color(), kBlue);
    Open();
    ASSERT_TRUE(view->FirstSelectionDone());
    // The view points at the storage's own element. That is how an edited colour ends up in the
    // stored preset, and it also means that the list of schemes must not be reallocated while a
    // view is using it.
    EXPECT_EQ(view->CurrentScheme(), &storage->EditableSchemes()[0]);
    EXPECT_EQ(image->Color(), kRed);
    EXPECT_EQ(view->colorWidget->label->GetText(), "Color");
    EXPECT_EQ(view->colorWidget->colorPicker->Color(), kRed);
    EXPECT_FALSE(view->gradientImage->GetGameObject()->ActiveSelf());

    // One pick has three effects: the image is recoloured, colour 0 of the selected preset is
    // overwritten, and the content's callback is told.
    view->colorWidget->SetCurrentColor(kGreen);  // the user picks green
    EXPECT_EQ(image->Color(), kGreen);
    EXPECT_EQ(storage->Schemes()[0].Presets()[0].Colors[0], kGreen);
    ASSERT_FALSE(content->reported.empty());
    // Only the last entry is compared, as the selection made on opening may have reported colours
    // already.
    EXPECT_EQ(content->reported.back(), kGreen);

    view->presetsList->SetValue(1);
    EXPECT_EQ(image->Color(), kGreen);
    // The capture predates the red preset, the edit and the second preset, so reverting skips all
    // three and goes back to blue.
    view->OnRevertPreset();
    EXPECT_EQ(image->Color(), kBlue) << "the look before the first apply";
}

TEST_F(ColorSchemesViewTest, ALineSchemeShowsStartAndEndAndAGradientStripAndEditsOnlyTheEndColour) {
    auto* line = engine::GameObject::Create("line")->AddComponent<engine::LineRenderer>();
    ColorScheme scheme("Line", SchemeType::LineRenderer, line);
    scheme.EditablePresets() = {Preset("Warm", {kRed, kGreen})};
    storage->EditableSchemes().push_back(scheme);
    auto* view = Build();
    ASSERT_NE(view, nullptr);
    const auto& options = view->propertiesList->Options();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].text, "StartColor");
    EXPECT_EQ(options[1].text, "EndColor");
    ASSERT_TRUE(view->gradientImage->GetGameObject()->ActiveSelf());
    ASSERT_NE(view->gradientImage->Texture(), nullptr);
    EXPECT_EQ(view->gradientImage->Texture()->Width(), 256);
    EXPECT_EQ(view->gradientImage->Texture()->Height(), 8);

    // Selects which of the preset's colours the picker edits. Index 1 is the end colour, so the
    // start must stay red.
    view->propertiesList->SetValue(1);
    view->colorWidget->SetCurrentColor(kBlue);
    EXPECT_EQ(line->StartColor(), kRed);
    EXPECT_EQ(line->EndColor(), kBlue);
}

TEST_F(ColorSchemesViewTest, GoingFromAMaterialWithTwoPropertiesToAShortPresetReadsInsteadOfOverrunning) {
    auto material = std::make_shared<engine::Material>();
    // Gives the tint a value that neither the preset nor the defaults would supply, so that it can
    // be recognised when it is read back.
    material->SetColor("_Tint", kBlue);
    ColorScheme wide("Material", SchemeType::Material, material.get());
    wide.SetSchemeAdapter(
        std::make_shared<MaterialSchemeAdapter>(std::vector<std::string>{"_Color", "_Tint"}));
    // The adapter names two properties but the preset has one colour, so property index 1 lies
    // past the end of its colours.
    wide.EditablePresets() = {Preset("One colour", {kRed})};
    auto* image = engine::GameObject::Create("img")->AddComponent<engine::Image>();
    ColorScheme small("Image", SchemeType::UiImage, image);
    small.EditablePresets() = {Preset("a", {kGreen}), Preset("b", {kRed})};
    storage->EditableSchemes() = {wide, small};
    auto* view = Build();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(material->GetColor("_Color"), kRed);

    view->propertiesList->SetValue(1);  // past the end of the one-colour preset: the material's own tint
    EXPECT_EQ(view->colorWidget->colorPicker->Color(), kBlue);
    // Picking a colour for the missing index makes the preset grow from one entry to two. Red
    // stays at index 0 and green is added at index 1.
    view->colorWidget->SetCurrentColor(kGreen);
    EXPECT_EQ(material->GetColor("_Tint"), kGreen);
    EXPECT_EQ(storage->Schemes()[0].Presets()[0].Colors, (std::vector<Color>{kRed, kGreen}));

    // The image scheme has a single colour, so the property index of 1 left from the material must
    // go back to 0 before it is used.
    view->schemesList->SetValue(1);
    EXPECT_EQ(view->CurrentAdapterProperty(), 0);
    EXPECT_EQ(image->Color(), kGreen);
    view->schemesList->SetValue(0);
    view->OnRevertPreset();
    EXPECT_EQ(material->GetColor("_Color"), Color::White()) << "the capture of the very first apply";
    // The tint was captured from the material as well, although the first preset had no colour for
    // it, so the later green is undone too.
    EXPECT_EQ(material->GetColor("_Tint"), kBlue);
}

TEST_F(ColorSchemesViewTest, ASchemeWithoutPresetsHidesItsDropdownsAndAppliesNothing) {
    auto* image = engine::GameObject::Create("img")->AddComponent<engine::Image>();
    // No presets are added, so there is a current scheme but no current preset.
    storage->EditableSchemes().emplace_back("Empty", SchemeType::UiImage, image);
    auto* view = Build();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(RowShown(view->presetsList.Get()));
    EXPECT_FALSE(RowShown(view->propertiesList.Get()));
    EXPECT_EQ(view->CurrentPreset(), nullptr);
    // A pick with no preset has nowhere to be stored and must not reach the target either, so the
    // image keeps its initial white.
    view->colorWidget->SetCurrentColor(kRed);
    EXPECT_EQ(image->Color(), Color::White());
}

TEST_F(ColorSchemesViewTest, AStorageWithoutSchemesHidesTheView) {
    auto* view = Build();
    ASSERT_NE(view, nullptr);
    // The view is still created and can be found; it only switches its own object off. Code that
    // looks for it must not take its presence as a sign that there are schemes.
    EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace devmenu_testing
