/*
 * Converts points between world, viewport and screen space and keeps switched-on cameras listed in
 * the render module. Conversions go through camera-local space, where +Z is forward, and through
 * the viewport, where 0..1 spans the camera's rectangle. Screen size is shared by all cameras, so
 * changing it alters the aspect and pixel results of each. Main and AllCameras see only what
 * OnSwitched has registered.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

struct ScreenState {
    Vector2 size{1280, 720};
    std::function<Vector2()> provider;
};

ScreenState& ScreenSizeState() {
    static ScreenState state;
    return state;
}

}  // namespace

Camera* Camera::Main() {
    auto* module = RenderModule::Get();
    if (!module) return nullptr;
    Camera* found = nullptr;
    module->Cameras().ForEach([&found](Camera& c) {
        // The walk goes on after a match, so the null check on found is what keeps the first
        // tagged camera rather than the last.
        if (!found && c.GetGameObject() && c.GetGameObject()->CompareTag(kMainCameraTag)) found = &c;
    });
    return found;
}

std::vector<Camera*> Camera::AllCameras() {
    auto* module = RenderModule::Get();
    return module ? module->Cameras().Items() : std::vector<Camera*>{};
}

void Camera::SetScreenSize(int width, int height) {
    ScreenSizeState().size =
        Vector2(static_cast<float>(width < 0 ? 0 : width), static_cast<float>(height < 0 ? 0 : height));
}

// While a provider is set, the size from SetScreenSize is stored but not used; passing an empty
// function brings it back into use.
void Camera::SetScreenSizeProvider(std::function<Vector2()> provider) {
    ScreenSizeState().provider = std::move(provider);
}

Vector2 Camera::ScreenSize() {
    auto& s = ScreenSizeState();
    return s.provider ? s.provider() : s.size;
}

// A viewport of (0.5, 0, 0.5, 1) on a 1280 x 720 screen gives x 640, width 640 and height 720.
Rect Camera::PixelRect() const {
    Vector2 screen = ScreenSize();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x,
            viewport.height * screen.y};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorld() const {
    const Transform* t = GetTransform();
    if (!t) return Matrix4x4::Identity();
    // Unit scale is used on purpose: the object's own scale must not stretch the view or the
    // distances measured in it.
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // The Z flip comes after the inverse, so a point 5 units in front ends up at z = -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * CameraToWorld().Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize;
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = CameraToWorld().Inverse().MultiplyPoint3x4(world);
    float aspect = Aspect();
    float halfHeight;
    if (orthographic) {
        halfHeight = orthographicSize;
    } else {
        // Half the height visible at the point's depth. With a 60 degree field of view and z = 10
        // it is about 5.77, so a local y of 5.77 lands on the top edge, viewport y = 1.
        halfHeight = local.z * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    }
    // A perspective point level with the camera has no projection; the centre is returned instead
    // of dividing by zero.
    if (halfHeight == 0) return {0.5f, 0.5f, local.z};
    float nx = local.x / (halfHeight * aspect);
    float ny = local.y / halfHeight;
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    Rect r = PixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    Rect r = PixelRect();
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.0f, r.height != 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes the mapping of WorldToViewportPoint. In perspective, z = 0 collapses every x and y onto
// the camera's position, so callers must pass a real distance.
Vector3 Camera::ViewportToLocal(Vector3 p) const {
    float aspect = Aspect();
    float halfHeight =
        orthographic ? orthographicSize : p.z * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float nx = p.x * 2 - 1;
    float ny = p.y * 2 - 1;
    return {nx * halfHeight * aspect, ny * halfHeight, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    return CameraToWorld().MultiplyPoint3x4(ViewportToLocal(p));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 p) const {
    Matrix4x4 toWorld = CameraToWorld();
    Vector3 onNear = toWorld.MultiplyPoint3x4(ViewportToLocal(Vector3(p.x, p.y, nearClipPlane)));
    if (orthographic) return Ray(onNear, toWorld.MultiplyVector(Vector3::Forward()));
    // Needs a non-zero near plane: at 0 both points coincide and the direction has no length.
    return Ray(onNear, onNear - toWorld.GetPosition());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        if (auto* module = RenderModule::Get()) module->Cameras().Add(this);
    } else if (auto* runtime = Runtime::CurrentOrNull()) {
        if (auto* module = runtime->FindModule<RenderModule>()) module->Cameras().Remove(this);
    }
}

}  // namespace engine
