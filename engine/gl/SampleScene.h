#pragma once
// A small scene that exercises the drawing: a lit box seen at an angle (one face towards the sun, one away),
// a UI button with a caption and a Cyrillic text label. The screenshot command shows it until the game's
// scenes exist; render tests read its pixels back.

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Button;
class Camera;
class Image;
class Light;
class MeshRenderer;
class StyledText;

struct SampleScene {
    static constexpr const char* kName = "GraphicsSample";
    static constexpr Color kBackground{0.08f, 0.10f, 0.16f, 1.0f};
    static constexpr Color kButtonColor{0.15f, 0.75f, 0.35f, 1.0f};
    static constexpr Color kBoxColor{0.90f, 0.60f, 0.35f, 1.0f};
    static constexpr const char* kLabel = "Привет, стоматолог!";
    static constexpr const char* kCaption = "Начать";

    Ref<Camera> camera;
    Ref<Light> sun;
    Ref<MeshRenderer> box;
    Ref<Button> button;
    Ref<Image> buttonImage;
    Ref<StyledText> label;

    // Builds the scene into the active scene now.
    static SampleScene Build();
    // Registers the scene under kName with the scene manager.
    static void Register();
};

}  // namespace engine
