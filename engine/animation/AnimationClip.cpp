/*
 * Stores curves bound to object properties and writes their values at a given moment into a
 * hierarchy. SampleAnimation handles the bindings in order: active flags and material colours are
 * applied at once, while position, rotation and scale are gathered per transform and written after
 * the loop. The numeric order of ClipProperty steers this sorting, so its entries cannot be
 * rearranged freely.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

float AnimationClip::Length() const {
    if (length >= 0) return length;
    float end = 0;
    for (const auto& b : bindings) {
        // Only the last key is looked at, so the keys must be in time order. Without any keys the
        // length is 0.
        if (!b.curve.Keys().empty()) end = std::max(end, b.curve.Keys().back().time);
    }
    return end;
}

void AnimationClip::SetCurve(std::string path, ClipProperty property, AnimationCurve curve) {
    for (auto& b : bindings) {
        // Path and property alone decide the match; material channels that differ in property name
        // or index are told apart only by SetMaterialCurve.
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings.push_back(CurveBinding{std::move(path), property, std::move(curve), "_Color", 0});
}

void AnimationClip::SetMaterialCurve(std::string path, ClipProperty channel, AnimationCurve curve,
                                     std::string materialProperty, int materialIndex) {
    for (auto& b : bindings) {
        if (b.path == path && b.property == channel && b.materialProperty == materialProperty &&
            b.materialIndex == materialIndex) {
            b.curve = std::move(curve);
            return;
        }
    }
    bindings.push_back(
        CurveBinding{std::move(path), channel, std::move(curve), std::move(materialProperty), materialIndex});
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // For a clip of 2 seconds, 2.5 becomes 2 and -1 becomes 0; looping has to be worked out by the
    // caller.
    time = std::clamp(time, 0.0f, std::max(Length(), 0.0f));
    // Components of one transform are gathered so each object's position, rotation and scale is written once.
    struct Pending {
        Transform* target = nullptr;
        Vector3 position, euler, scale;
        bool hasPosition = false, hasEuler = false, hasScale = false;
    };
    // In the order first met. Clips move few objects: the first ones stay on the stack, so that sampling
    // every frame does not allocate.
    std::array<Pending, 16> local;
    std::vector<Pending> more;
    std::size_t count = 0;
    const auto slotAt = [&](std::size_t i) -> Pending& {
        // Slot 15 is the last on the stack; slot 17 is more[1].
        return i < local.size() ? local[i] : more[i - local.size()];
    };

    for (const auto& b : bindings) {
        Transform* target = b.path.empty() ? root.GetTransform() : root.GetTransform()->Find(b.path);
        if (!target) continue;
        float v = b.curve.Evaluate(time);
        int p = static_cast<int>(b.property);
        if (b.property == ClipProperty::Active) {
            target->GetGameObject()->SetActive(v > 0.5f);
            continue;
        }
        if (p >= static_cast<int>(ClipProperty::MaterialColorR)) {
            auto* renderer = target->GetGameObject()->GetComponent<Renderer>();
            if (!renderer) continue;
            const auto& materials = renderer->Materials();
            if (b.materialIndex < 0 || b.materialIndex >= static_cast<int>(materials.size())) continue;
            auto& material = materials[static_cast<std::size_t>(b.materialIndex)];
            if (!material) continue;
            // The colour is read first because a binding sets one channel and the others must
            // survive. MaterialColorB is two past MaterialColorR, so it writes c[2].
            Color c = material->GetColor(b.materialProperty);
            c[p - static_cast<int>(ClipProperty::MaterialColorR)] = v;
            material->SetColor(b.materialProperty, c);
            continue;
        }
        std::size_t index = 0;
        while (index < count && slotAt(index).target != target) ++index;
        const bool added = index == count;
        if (added) {
            if (count >= local.size()) more.emplace_back();
            ++count;
        }
        // Taken only after emplace_back, which may move the elements of more and leave an earlier
        // reference dangling.
        Pending& slot = slotAt(index);
        if (added) {
            slot = Pending{};
            slot.target = target;
        }
        // The rest of a vector comes from the Transform the first time the clip sets one of its axes (the
        // Euler angles only then: working them out of the rotation is the costly read).
        int axis = p % 3;
        // Each group of three begins at a multiple of 3, so LocalEulerY, which is 4, gives axis 1.
        if (p <= static_cast<int>(ClipProperty::LocalPositionZ)) {
            if (!slot.hasPosition) slot.position = target->LocalPosition();
            slot.position[axis] = v;
            slot.hasPosition = true;
        } else if (p <= static_cast<int>(ClipProperty::LocalEulerZ)) {
            if (!slot.hasEuler) slot.euler = target->LocalEulerAngles();
            slot.euler[axis] = v;
            slot.hasEuler = true;
        } else {
            if (!slot.hasScale) slot.scale = target->LocalScale();
            slot.scale[axis] = v;
            slot.hasScale = true;
        }
    }
    // Parts no binding touched are not written, so a clip that only rotates leaves position and
    // scale alone. An object switched on in the loop above gets its new placement only here.
    for (std::size_t i = 0; i < count; ++i) {
        const Pending& slot = slotAt(i);
        Transform* t = slot.target;
        if (slot.hasPosition) t->SetLocalPosition(slot.position);
        if (slot.hasEuler) t->SetLocalEulerAngles(slot.euler);
        if (slot.hasScale) t->SetLocalScale(slot.scale);
    }
}

}  // namespace engine
