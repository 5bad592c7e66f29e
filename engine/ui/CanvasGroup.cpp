#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Calls fn for each counting group from the object upwards, stopping after a group that ignores its parents
// or when fn returns false.
template <class Fn>
void WalkGroups(const GameObject* object, Fn&& fn) {
    for (const GameObject* o = object; o; o = o->ParentObject()) {
        for (const auto& component : o->Components()) {
            const auto* group = ComponentCast<CanvasGroup>(component.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!fn(*group)) return;
            if (group->IgnoreParentGroups()) return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha = Mathf::Clamp01(value);
}

float CanvasGroup::EffectiveAlpha() const {
    // A disabled group still reports what it would show.
    if (!IsActiveAndEnabled() || ignoreParentGroups || !GetGameObject()) {
        return ignoreParentGroups || !GetGameObject()
                   ? alpha
                   : alpha * CombinedAlpha(GetGameObject()->ParentObject());
    }
    return CombinedAlpha(GetGameObject());
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::CombinedInteractable(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::CombinedBlocksRaycasts(const GameObject* object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
