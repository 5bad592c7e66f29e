/*
 * Builds a fixed scene through the ordinary object and component calls: a camera, a sun, a lit box
 * and a canvas with a button and a label. Build creates everything at once and returns references
 * to the parts a caller may want to inspect. Register wraps Build for the scene manager, so the
 * same content can also be loaded by name.
 */
#include "engine/gl/SampleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace engine {

SampleScene SampleScene::Build() {
    SampleScene scene;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    eye->GetTransform()->SetPosition(Vector3(0, 0, -5));
    scene.camera = eye->AddComponent<Camera>();
    scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor(kBackground);

    // The sun comes from the upper left behind the camera.
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(Vector3(30, 60, 0));
    scene.sun = sunObject->AddComponent<Light>(LightType::Directional);

    GameObject* box = GameObject::Create("Box");
    // Turned to show two side faces, then tipped towards the camera so that the top shows too.
    box->GetTransform()->SetRotation(Quaternion::Euler(-20, 0, 0) * Quaternion::Euler(0, 45, 0));
    box->AddComponent<MeshFilter>(Primitives::Cube(Vector3(1.5f, 1.5f, 1.5f)));
    scene.box = box->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->SetMainColor(kBoxColor);
    scene.box->SetSharedMaterial(material);

    Canvas* canvas = CreateCanvas("Canvas");
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* buttonObject = CreateUiObject("Button", canvas->GetTransform());
    auto* rect = buttonObject->GetComponent<RectTransform>();
    // Anchors and pivot all lie in the top right corner, so the button keeps its place there at
    // any canvas size. On an 800 by 600 canvas it covers x 658 to 788 and y 532 to 588.
    rect->SetAnchorMin({1, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta({130, 56});
    rect->SetAnchoredPosition({-12, -12});
    scene.buttonImage = buttonObject->AddComponent<Image>();
    scene.buttonImage->SetColor(kButtonColor);
    scene.button = buttonObject->AddComponent<Button>();
    // UiRenderer looks for this link when it draws the image, to multiply in the control's state
    // tint.
    scene.button->SetTargetGraphic(scene.buttonImage.Get());

    GameObject* captionObject = CreateUiObject("Text", buttonObject->GetTransform());
    auto* captionRect = captionObject->GetComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the caption's rectangle equal to the
    // button's.
    captionRect->SetAnchorMin({0, 0});
    captionRect->SetAnchorMax({1, 1});
    captionRect->SetSizeDelta({0, 0});
    auto* caption = captionObject->AddComponent<Text>(kCaption);
    caption->SetFontSize(22);
    caption->SetColor(Color::White());
    caption->SetAlignment(TextAnchor::MiddleCenter);
    // The caption covers the whole button and would otherwise take the pointer hits meant for it.
    caption->SetRaycastTarget(false);

    GameObject* labelObject = CreateUiObject("Label", canvas->GetTransform());
    auto* labelRect = labelObject->GetComponent<RectTransform>();
    // Stretches along the bottom edge: the width is the canvas width less 24, so 776 on a canvas
    // of 800, leaving 12 on each side, and the label spans y 12 to 60.
    labelRect->SetAnchorMin({0, 0});
    labelRect->SetAnchorMax({1, 0});
    labelRect->SetPivot({0.5f, 0});
    labelRect->SetSizeDelta({-24, 48});
    labelRect->SetAnchoredPosition({0, 12});
    scene.label = labelObject->AddComponent<StyledText>(kLabel);
    scene.label->SetFontSize(28);
    scene.label->SetAlignment(TextAnchor::MiddleCenter);
    scene.label->SetRaycastTarget(false);
    return scene;
}

void SampleScene::Register() {
    // The returned references are dropped, since the scene holds the objects; each load builds a
    // new set.
    SceneManager::RegisterScene(kName, [](Scene&) { Build(); });
}

}  // namespace engine
