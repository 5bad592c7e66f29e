/*
 * Builds a small world and canvas in code, with a storage of colour schemes aimed at its objects,
 * and registers the whole as a loadable scene. Registration only stores a builder; loading runs
 * Build, which makes the targets first, because the schemes are given pointers to them, then
 * registers the storage and adds the behaviour last. That behaviour's Start hands the tools to the
 * developer menu, by which time the storage and its targets exist.
 */
#include "content/dev/ColorSchemeTestScene.h"

#include "devmenu/BaseDevContent.h"
#include "devmenu/DevCanvas.h"
#include "devmenu/DevCanvasTemplate.h"
#include "devmenu/DevMenuManager.h"
#include "devmenu/colorschemes/ColorSchemeTargetMarker.h"
#include "devmenu/colorschemes/MaterialSchemeAdapter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/UiObject.h"

namespace Molaris::Content {

namespace {

using ColorSchemeEditor::ColorScheme;
using ColorSchemeEditor::ColorSchemePreset;
using ColorSchemeEditor::SchemeType;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class ToolsContent final : public DevMenu::BaseDevContent {
public:
    ToolsContent() {
        AddSeparator("Colour schemes");
        AddColorSchemeWidget(nullptr);
        AddSeparator("Camera");
        AddStaticCameraPresetsWidget();
    }
};

// The preset is sized from the colour count before the vector is moved into it, so "Sunset" is
// constructed for 2 colours and then receives those 2. Reading the size after the move would give
// the wrong count.
ColorSchemePreset Preset(const char* alias, std::vector<Color> colors) {
    ColorSchemePreset preset(colors.size());
    preset.PresetAlias = alias;
    preset.Colors = std::move(colors);
    return preset;
}

// Pins an element to its parent's top right corner. Anchors and pivot all sit there, so the size
// delta is the plain size and a negative position moves left and down: {-24, -24} with {200, 120}
// covers 24 to 224 units from the right edge and 24 to 144 from the top. The element's object must
// already have a RectTransform.
engine::Component* Placed(engine::Component* element, Vector2 position, Vector2 size) {
    auto* rect = element->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return element;
}

void Build(engine::Scene&, bool openMenu) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->GetTransform()->SetPosition(Vector3(1.2f, 0, -6));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.16f, 0.18f, 0.22f, 1));
    GameObject::Create("Sun")
        ->AddComponent<engine::Light>(engine::LightType::Directional)
        ->GetTransform()
        ->SetEulerAngles(Vector3(30, 40, 0));

    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition(Vector3(2.6f, -0.4f, 0));
    ball->AddComponent<engine::MeshFilter>(engine::Primitives::Sphere(1.2f));
    auto material = std::make_shared<engine::Material>();
    // Black emission adds no glow, so the ball starts in its plain colour; the "Material" scheme
    // below names this property as its second.
    material->SetColor("_EmissionColor", Color(0, 0, 0, 1));
    ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);

    auto* line = GameObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({Vector3(-0.5f, -2.2f, 0), Vector3(1.5f, -1.2f, 0), Vector3(4.0f, -2.2f, 0)});
    line->SetStartWidth(0.15f);
    line->SetEndWidth(0.15f);
    GameObject* label = GameObject::Create("Label");
    label->GetTransform()->SetPosition(Vector3(1.5f, 1.6f, 0));
    auto* textMesh = label->AddComponent<engine::TextMesh>("COLOUR SCHEMES");
    textMesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    textMesh->SetCharacterSize(0.08f);

    engine::Canvas* canvas = engine::CreateCanvas("TestCanvas");
    engine::Transform* ui = canvas->GetTransform();
    // Placed returns the component it was given, typed as the base class, so casting back to the
    // type just added is valid.
    auto* image = static_cast<engine::Image*>(
        Placed(engine::CreateUiObject("Image", ui)->AddComponent<engine::Image>(), {-24, -24}, {200, 120}));
    auto* title = static_cast<engine::StyledText*>(
        Placed(engine::CreateUiObject("Title", ui)->AddComponent<engine::StyledText>("Styled"), {-24, -160},
               {200, 50}));
    // The tiles run leftwards in steps of 110: right edges at -24 and -134, each 90 wide, which
    // leaves a gap of 20. Both markers carry the same id, so one scheme can address the pair.
    for (int i = 0; i < 2; ++i) {
        GameObject* tile = engine::CreateUiObject("Marked", ui);
        auto* tileImage = tile->AddComponent<engine::Image>();
        Placed(tileImage, {-24.0f - 110.0f * static_cast<float>(i), -230}, {90, 90});
        auto* marker = tile->AddComponent<ColorSchemeEditor::ColorSchemeTargetMarker>();
        marker->SetTarget(tileImage);
        marker->SetId(ColorSchemeTestMain::kMarkerId);
    }

    auto storage = std::make_shared<ColorSchemeEditor::ColorSchemeStorage>();
    // A reference into the storage, so the assignment at the end fills the storage itself.
    auto& schemes = storage->EditableSchemes();
    ColorScheme imageScheme("Image", SchemeType::UiImage, image);
    imageScheme.EditablePresets() = {Preset("Coral", {Color(0.95f, 0.45f, 0.35f, 1)}),
                                     Preset("Mint", {Color(0.45f, 0.9f, 0.7f, 1)})};
    ColorScheme lineScheme("Line", SchemeType::LineRenderer, line);
    lineScheme.EditablePresets() = {Preset("Sunset", {Color(1, 0.8f, 0.2f, 1), Color(0.9f, 0.2f, 0.5f, 1)})};
    ColorScheme textScheme("3D text", SchemeType::TextMesh, textMesh);
    textScheme.EditablePresets() = {Preset("Gold", {Color(1, 0.85f, 0.3f, 1)})};
    ColorScheme titleScheme("Styled text", SchemeType::StyledText, title);
    titleScheme.EditablePresets() = {Preset("Sky", {Color(0.5f, 0.8f, 1, 1)})};
    // The scheme is given a bare pointer; the renderer holds the shared one, which keeps the
    // material alive after this function's own pointer is gone.
    ColorScheme ballScheme("Material", SchemeType::Material, material.get());
    // The "Plum" preset has one colour for each property named here, two and two; adding a
    // property calls for another colour in each preset.
    ballScheme.SetSchemeAdapter(std::make_shared<ColorSchemeEditor::MaterialSchemeAdapter>(
        std::vector<std::string>{engine::Material::kMainColor, "_EmissionColor"}));
    ballScheme.EditablePresets() = {Preset("Plum", {Color(0.6f, 0.3f, 0.7f, 1), Color(0.1f, 0, 0.1f, 1)})};
    ColorScheme markedScheme("Marked tiles", SchemeType::UiImage, image, ColorSchemeTestMain::kMarkerId);
    markedScheme.EditablePresets() = {Preset("Lemon", {Color(0.95f, 0.9f, 0.3f, 1)})};
    // The list takes copies of the schemes, so their presets and the adapter have to be set before
    // this line.
    schemes = {imageScheme, lineScheme, textScheme, titleScheme, ballScheme, markedScheme};
    engine::Resources::Register("ColorSchemeStorage", storage);

    // The flag is set after the component is added, which is early enough because Start reads it
    // only on the first frame.
    GameObject::Create("ColorSchemeTestMain")->AddComponent<ColorSchemeTestMain>()->openAtStart = openMenu;
}

}  // namespace

void ColorSchemeTestMain::Start() {
    // The menu gets its content before its canvas is asked to show it. This happens even when the
    // menu is to stay closed, so that it can be opened later.
    DevMenu::DevMenuManager::Initialize(std::make_shared<ToolsContent>());
    if (openAtStart) DevMenu::DevCanvas::Template().Instance()->ChangeDevMenuVisibility(true);
}

// The canvas template is registered here because Start relies on it. The builder captures openMenu
// by value, as it runs after this function has returned.
void RegisterColorSchemeTestScene(bool openMenu) {
    DevMenu::RegisterDevCanvas();
    engine::SceneManager::RegisterScene(ColorSchemeTestMain::kSceneName,
                                        [openMenu](engine::Scene& scene) { Build(scene, openMenu); });
}

}  // namespace Molaris::Content
