#pragma once
// A view into the scene: perspective or orthographic projection, clip planes and a viewport (the part of the
// screen it draws into, in 0..1 of the screen). Conversions between screen pixels, the viewport and the world
// use the screen size set with SetScreenSize (the window layer keeps it current; tests set it themselves).
//
// Screen points are in pixels from the bottom-left corner; their z is the distance in front of the camera
// along its forward axis.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;

    // The first switched-on camera whose object is tagged "MainCamera"; nullptr when there is none.
    static Camera* Main();
    // Every switched-on camera, in the order they switched on.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount() { return static_cast<int>(AllCameras().size()); }

    // The screen size in pixels used by the conversions (1280 x 720 until set). A provider, when set, is
    // asked instead (the window layer hands in its screen).
    static void SetScreenSize(int width, int height);
    static void SetScreenSizeProvider(std::function<Vector2()> provider);
    static Vector2 ScreenSize();

    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }
    // Half the vertical size of the view in world units (orthographic).
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float value) { orthographicSize = value; }
    float NearClipPlane() const { return nearClipPlane; }
    void SetNearClipPlane(float value) { nearClipPlane = value; }
    float FarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float value) { farClipPlane = value; }
    // The normalised viewport rectangle (0, 0, 1, 1 by default).
    Rect GetRect() const { return viewport; }
    void SetRect(Rect value) { viewport = value; }
    // The viewport in pixels of the current screen.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    // Width / height of the pixel rectangle (1 when it is empty).
    float Aspect() const;

    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    int CullingMask() const { return cullingMask; }
    void SetCullingMask(int value) { cullingMask = value; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(Color value) { backgroundColor = value; }

    // OpenGL-style matrices: view space looks down -Z.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    // The ray from the near plane through the screen point (z ignored): from the camera's position outwards
    // in perspective, along the forward axis in orthographic projection.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0)); }
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

protected:
    void OnSwitched(bool on) override;

private:
    // Camera-local point (+Z forward) for a viewport point at distance z.
    Vector3 ViewportToLocal(Vector3 viewportPoint) const;
    Matrix4x4 CameraToWorld() const;

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect viewport{0, 0, 1, 1};
    float depth = 0.0f;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192156866f, 0.3019608f, 0.4745098f, 0.0f};
};

}  // namespace engine
