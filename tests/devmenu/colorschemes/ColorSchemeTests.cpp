// Colour schemes over real targets: what each access reads and writes, what Apply changes (directly and
// through markers), what the first Apply captures and what revert restores, and the storage's fallback.

#include <gtest/gtest.h>

#include <memory>

#include "devmenu/colorschemes/ColorAccesses.h"
#include "devmenu/colorschemes/ColorScheme.h"
#include "devmenu/colorschemes/ColorSchemeStorage.h"
#include "devmenu/colorschemes/ColorSchemeTargetMarker.h"
#include "devmenu/colorschemes/MaterialSchemeAdapter.h"
#include "devmenu/colorschemes/ShaderUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/StyledText.h"

namespace {

using namespace ColorSchemeEditor;
using engine::Color;

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);

// The size is read before the vector is moved from; swapping these steps would size the preset
// from an emptied vector. Only alias and colours are filled in, and the gradient stays as the
// constructor leaves it.
ColorSchemePreset Preset(std::vector<Color> colors, const char* alias = "p") {
    ColorSchemePreset preset(colors.size());
    preset.PresetAlias = alias;
    preset.Colors = std::move(colors);
    return preset;
}

// Each test gets its own runner, created before the test body, so the objects it makes belong to a
// fresh run.
class ColorSchemeTest : public ::testing::Test {
protected:
    engine::HeadlessRunner runner;
};

TEST_F(ColorSchemeTest, EachOneColourAccessWritesTheFirstColourOrClearAndIgnoresOtherKinds) {
    auto* object = engine::GameObject::Create("o");
    auto* image = object->AddComponent<engine::Image>();
    auto* mesh = engine::GameObject::Create("m")->AddComponent<engine::TextMesh>();
    auto* styled = engine::GameObject::Create("s")->AddComponent<engine::StyledText>();
    const UiImageColorAccess imageAccess;
    const TextMeshColorAccess meshAccess;
    const StyledTextColorAccess styledAccess;
    // The access is held by reference, so the three access objects are declared outside the loop
    // and outlive the cases. The read function goes to the component directly, which keeps the
    // check independent of the access's own GetColor.
    struct Case {
        const IColorAccess& access;
        engine::Object* target;
        std::function<Color()> read;
    };
    for (const Case& c : {Case{imageAccess, image, [&] { return image->Color(); }},
                          Case{meshAccess, mesh, [&] { return mesh->GetColor(); }},
                          Case{styledAccess, styled, [&] { return styled->Color(); }}}) {
        EXPECT_EQ(c.access.ColorsCount(), 1);
        EXPECT_EQ(c.access.GetColorFieldNameByIndex(0), "Color");
        EXPECT_FALSE(c.access.IsGradientApplicable());
        // Two colours are offered to a target that has one; the second is dropped.
        c.access.SetColor(c.target, {kRed, kBlue});
        EXPECT_EQ(c.read(), kRed);
        EXPECT_EQ(c.access.GetColor(c.target), std::vector<Color>{kRed});
        // An empty list is not ignored here: it writes transparent black over the red from the
        // step before. The line renderer access in the next test behaves differently and leaves
        // its colours alone.
        c.access.SetColor(c.target, {});
        EXPECT_EQ(c.read(), Color(0, 0, 0, 0));
        EXPECT_FALSE(c.access.GetGradient(c.target));
        // Another kind, or none, is left alone.
        c.access.SetColor(object, {kGreen});
        c.access.SetColor(nullptr, {kGreen});
        EXPECT_FALSE(c.access.GetColor(nullptr));
    }
    // The image is a live object, but of a kind this access does not handle, so the answer is an
    // empty optional and not a default colour.
    EXPECT_FALSE(meshAccess.GetColor(image));
}

TEST_F(ColorSchemeTest, LineRendererAccessNamesStartAndEndAndKeepsTheGradient) {
    auto* line = engine::GameObject::Create("l")->AddComponent<engine::LineRenderer>();
    const LineRendererColorAccess access;
    EXPECT_EQ(access.GetColorFieldNameByIndex(0), "StartColor");
    EXPECT_EQ(access.GetColorFieldNameByIndex(1), "EndColor");
    // An index past the last field gives the name of the end colour, so a caller cannot use the
    // name to detect a bad index.
    EXPECT_EQ(access.GetColorFieldNameByIndex(5), "EndColor");
    // With a single colour only the start is written, and the end keeps the white it was created
    // with.
    access.SetColor(line, {kRed});
    EXPECT_EQ(line->StartColor(), kRed);
    EXPECT_EQ(line->EndColor(), Color::White());
    access.SetColor(line, {});  // nothing to write
    EXPECT_EQ(line->StartColor(), kRed);
    engine::Gradient gradient;
    gradient.SetColorKeys({{kGreen, 0}, {kBlue, 1}});
    // Start and end colours are the two ends of the gradient, so writing a gradient replaces them
    // both. The order of writes matters wherever colours and a gradient are set together.
    access.SetGradient(line, gradient);
    EXPECT_EQ(access.GetGradient(line), gradient);
    EXPECT_EQ(access.GetColor(line), (std::vector<Color>{kGreen, kBlue}));
}

TEST_F(ColorSchemeTest, ApplyingALineRendererPresetKeepsItsStartAndEndColoursOverTheGradient) {
    auto* line = engine::GameObject::Create("l")->AddComponent<engine::LineRenderer>();
    ColorScheme scheme("line", SchemeType::LineRenderer, line);
    // The preset's gradient was never matched to these colours. If Apply let the gradient have the
    // last word, red and green would be lost.
    ColorSchemePreset preset = Preset({kRed, kGreen});
    scheme.Apply(preset);
    EXPECT_EQ(line->StartColor(), kRed);
    EXPECT_EQ(line->EndColor(), kGreen);
    preset.Colors[1] = kBlue;  // an edit of EndColor only
    scheme.Apply(preset);
    EXPECT_EQ(line->StartColor(), kRed);
    EXPECT_EQ(line->EndColor(), kBlue);
}

TEST_F(ColorSchemeTest, AMaterialSchemeWritesOnlyTheNamedPropertiesThatHaveAColour) {
    auto material = std::make_shared<engine::Material>();
    // The scheme is created with type None, yet reports Material: a material target decides the
    // type.
    ColorScheme scheme("m", SchemeType::None, material.get());
    EXPECT_EQ(scheme.SchemeType(), SchemeType::Material);
    EXPECT_TRUE(scheme.IsNeedDrawSchemeAdapter());
    // Material schemes have no colour access. Their property names come from an adapter, and until
    // one is set Apply has nowhere to write.
    EXPECT_EQ(scheme.ColorAccess(), nullptr);
    scheme.Apply(Preset({kRed}));  // no adapter: nothing happens
    EXPECT_EQ(material->GetMainColor(), Color::White());

    auto adapter = std::make_shared<MaterialSchemeAdapter>(std::vector<std::string>{"_Color", "_Tint"});
    scheme.SetSchemeAdapter(adapter);
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(1), "_Tint");
    // One past the end and below zero both give an empty name instead of failing.
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(2), "");
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(-1), "");
    // Colours and names are paired by index: red goes to "_Color" and green to "_Tint". Blue has
    // no third name to go with and is dropped.
    scheme.Apply(Preset({kRed, kGreen, kBlue}));
    EXPECT_EQ(material->GetColor("_Color"), kRed);
    EXPECT_EQ(material->GetColor("_Tint"), kGreen);
    // The shorter side also limits the pairing the other way round. With one colour only "_Color"
    // changes, and "_Tint" keeps the green from the previous Apply.
    scheme.Apply(Preset({kBlue}));
    EXPECT_EQ(material->GetColor("_Color"), kBlue);
    EXPECT_EQ(material->GetColor("_Tint"), kGreen);
    EXPECT_FALSE(scheme.IsNeedDrawGradient());
}

TEST_F(ColorSchemeTest, RevertRestoresTheLookFromBeforeTheFirstApplyEvenAfterLaterOnes) {
    auto* image = engine::GameObject::Create("i")->AddComponent<engine::Image>();
    image->SetColor(kBlue);
    ColorScheme scheme("img", SchemeType::UiImage, image);
    scheme.RevertChanges();  // nothing captured yet
    EXPECT_EQ(image->Color(), kBlue);
    scheme.Apply(Preset({kRed}));
    // The look is captured by the first Apply only. If this one captured too, the revert below
    // would bring back red instead of blue.
    scheme.Apply(Preset({kGreen}));
    scheme.RevertChanges();
    EXPECT_EQ(image->Color(), kBlue);
    scheme.Apply(Preset({kRed}));
    scheme.RevertChanges();
    EXPECT_EQ(image->Color(), kBlue);
}

TEST_F(ColorSchemeTest, AMarkerSchemeRecoloursOnlyActiveEnabledMarkersWithItsId) {
    auto* reference = engine::GameObject::Create("ref")->AddComponent<engine::Image>();
    // Builds an object carrying both an image and a marker that points at it, and returns the pair
    // so that a test can check the image and switch the marker off.
    auto mark = [](int id) {
        auto* object = engine::GameObject::Create("marked");
        auto* image = object->AddComponent<engine::Image>();
        auto* marker = object->AddComponent<ColorSchemeTargetMarker>();
        marker->SetTarget(image);
        marker->SetId(id);
        return std::pair{image, marker};
    };
    auto [a, markerA] = mark(7);
    auto [b, markerB] = mark(7);
    auto [other, markerOther] = mark(8);
    auto [inactive, markerInactive] = mark(7);
    auto [disabled, markerDisabled] = mark(7);
    // Two separate ways of being left out: here the whole object is inactive, and on the next line
    // only the marker component is disabled while its object stays active.
    inactive->GetGameObject()->SetActive(false);
    markerDisabled->SetEnabled(false);
    // The id of 7 makes the scheme work through markers. The reference image then only supplies
    // the look to be captured.
    ColorScheme scheme("markers", SchemeType::UiImage, reference, 7);
    scheme.Apply(Preset({kRed}));
    EXPECT_EQ(a->Color(), kRed);
    EXPECT_EQ(b->Color(), kRed);
    EXPECT_EQ(other->Color(), Color::White());
    EXPECT_EQ(inactive->Color(), Color::White());
    EXPECT_EQ(disabled->Color(), Color::White());
    EXPECT_EQ(reference->Color(), Color::White());  // read for the capture, not recoloured
    scheme.RevertChanges();
    EXPECT_EQ(a->Color(), Color::White());
}

TEST_F(ColorSchemeTest, AMissingOrWrongKindTargetCapturesNothingButStillAppliesThroughMarkers) {
    auto* wrongKind = engine::GameObject::Create("w")->AddComponent<engine::TextMesh>();
    auto* object = engine::GameObject::Create("marked");
    auto* image = object->AddComponent<engine::Image>();
    auto* marker = object->AddComponent<ColorSchemeTargetMarker>();
    marker->SetTarget(image);
    marker->SetId(3);
    // The casts give both list entries the same type, which the braced list needs for its element
    // type to be deduced.
    for (engine::Object* target :
         {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(wrongKind)}) {
        ColorScheme scheme("s", SchemeType::UiImage, target, 3);
        scheme.Apply(Preset({kRed}));
        EXPECT_EQ(image->Color(), kRed);
        // With no usable target there is no look to keep, so the revert that follows has nothing
        // to write and the marked image stays red.
        EXPECT_FALSE(scheme.OriginalPreset());
        scheme.RevertChanges();
        EXPECT_EQ(image->Color(), kRed);
        // Puts the image back to white, so that red in the second round can only come from that
        // round's own Apply.
        image->SetColor(Color::White());
    }
    EXPECT_EQ(wrongKind->GetColor(), Color::White());
}

TEST_F(ColorSchemeTest, TheGradientTextureSamplesEachColumnAtItsFractionOfTheWidth) {
    engine::Gradient gradient;
    gradient.SetColorKeys({{Color(0, 0, 0, 1), 0}, {Color(1, 1, 1, 1), 1}});
    auto texture = ShaderUtils::GenerateTextureFromGradient(gradient, 4, 2);
    ASSERT_EQ(texture->Width(), 4);
    ASSERT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->MipmapCount(), 1);
    EXPECT_EQ(texture->WrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetFilterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(texture->AnisoLevel(), 8);
    EXPECT_TRUE(texture->IsReadable());
    for (int x = 0; x < 4; ++x) {
        // Columns are sampled at x / width, which gives 0, 0.25, 0.5 and 0.75. The last column
        // therefore stops short of the gradient's end. The tolerance is one step of an 8-bit
        // channel, and both rows must hold the same values.
        for (int y = 0; y < 2; ++y) EXPECT_NEAR(texture->GetPixel(x, y).r, x / 4.0f, 1.0f / 255) << x;
    }
}

TEST_F(ColorSchemeTest, WithoutTheResourceTheStorageWarnsOnceAndIsEmpty) {
    // Without this a storage cached by an earlier test could be returned, and the warning would
    // not appear.
    engine::Resources::ClearCache();
    engine::ScopedLogCapture log;
    EXPECT_FALSE(ColorSchemeStorage::DoesInstanceExist());
    auto storage = ColorSchemeStorage::Instance();
    EXPECT_TRUE(storage->Schemes().empty());
    // The fallback is kept: the second call returns the same object. The log is compared as a
    // whole, so neither this call nor the existence check above may add an entry of its own.
    EXPECT_EQ(ColorSchemeStorage::Instance(), storage);
    const std::vector<engine::ScopedLogCapture::Entry> expected = {
        {engine::LogType::Warning, "No instance of ColorSchemeStorage found, using default values"}};
    EXPECT_EQ(log.Entries(), expected);
}

TEST_F(ColorSchemeTest, ARegisteredStorageIsTheInstance) {
    auto storage = std::make_shared<ColorSchemeStorage>();
    storage->EditableSchemes().emplace_back("one");
    engine::Resources::Register("ColorSchemeStorage", storage);
    EXPECT_TRUE(ColorSchemeStorage::DoesInstanceExist());
    // Compares pointers: the registered object itself is handed out, so edits made through it are
    // seen by other users.
    EXPECT_EQ(ColorSchemeStorage::Instance(), storage);
    // Leaves nothing behind for later tests, which may depend on the storage being absent.
    engine::Resources::ClearRegistrations();
    engine::Resources::ClearCache();
}

}  // namespace
