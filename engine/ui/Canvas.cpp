/*
 * Sizes, places and registers a screen overlay canvas. Switching it on adds it to the UiModule
 * and, if no enabled canvas lies above it, puts its transform over the screen; switching it off
 * removes it again. Size and scale are worked out from the current screen on each call and not
 * stored, so a resize shows at the next read.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiModule.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->IsActiveAndEnabled()) return scaler->ComputeScaleFactor(ScreenSize());
    return scaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // Written as a negated comparison so that NaN is refused too; CanvasSize divides by this
    // factor.
    if (!(value > 0.0f)) throw ArgumentOutOfRangeException("value", "The scale factor must be above zero.");
    scaleFactor = value;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// A 1920 x 1080 screen at scale factor 2 gives 960 x 540 canvas units.
Vector2 Canvas::CanvasSize() const {
    return ScreenSize() / ScaleFactor();
}

engine::Rect Canvas::PixelRect() const {
    return {Vector2::Zero(), ScreenSize()};
}

bool Canvas::IsRootCanvas() const {
    const GameObject* object = GetGameObject();
    for (const GameObject* o = object ? object->ParentObject() : nullptr; o; o = o->ParentObject()) {
        for (const Canvas* c : o->GetComponents<Canvas>()) {
            if (c->IsActiveAndEnabled()) return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    const GameObject* object = GetGameObject();
    for (const GameObject* o = object ? object->ParentObject() : nullptr; o; o = o->ParentObject()) {
        for (const Canvas* c : o->GetComponents<Canvas>()) {
            // Keeps climbing after a match, so the last one found is the topmost. With none above,
            // the canvas itself is returned, even when it is disabled.
            if (c->IsActiveAndEnabled()) root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

void Canvas::PlaceOnScreen() const {
    Transform* transform = GetTransform();
    if (!transform) return;
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactor();
    const Vector3 position(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    // Each part is written only when it differs, so repeated calls on an unchanged screen leave
    // the transform alone.
    if (transform->Position() != position) transform->SetPosition(position);
    if (transform->Rotation() != Quaternion::Identity()) transform->SetRotation(Quaternion::Identity());
    const Vector3 localScale(scale, scale, 1.0f);
    if (transform->LocalScale() != localScale) transform->SetLocalScale(localScale);
}

void Canvas::OnSwitched(bool on) {
    Behaviour::OnSwitched(on);
    if (on) {
        UiModule::Get().AddCanvas(*this);
        // At once, so that code placing elements in screen pixels finds the canvas where it belongs.
        if (IsRootCanvas()) PlaceOnScreen();
    } else if (UiModule* module = UiModule::Find()) {
        module->RemoveCanvas(*this);
    }
}

}  // namespace engine
