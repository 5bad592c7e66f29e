/*
 * Makes a canvas group opaque on Start, tweens it to clear and then deactivates its object.
 */
#include "screens/hud/SceneFadeIn.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Molaris {

void SceneFadeIn::Start() {
    engine::CanvasGroup* fade = group.Get();
    if (!fade) return;
    fade->SetAlpha(1.0f);
    fade->SetBlocksRaycasts(false);
    fade->SetInteractable(false);
    // The callback keeps a Ref and tests it, since the object may be gone before the tween
    // completes.
    engine::Ref<engine::GameObject> object = fade->GetGameObject();
    engine::Tween::Fade(fade, 0.0f, Duration).SetUpdate(true).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

}  // namespace Molaris
