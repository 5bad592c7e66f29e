#include "screens/hud/LevelResultPopup.h"

#include "engine/core/GameObject.h"

namespace Molaris {

void LevelResultPopup::Show() {
    GetGameObject()->SetActive(true);
    if (animator) animator->SetTrigger(ShowTriggerName);
}

void LevelResultPopup::Hide() {
    GetGameObject()->SetActive(false);
    if (animator) animator->SetTrigger(HideTriggerName);
}

void LevelResultPopup::OnClickNext() {
    onClickNext.Raise();
    Hide();
}

void LevelResultPopup::OnEnable() {
    if (next) next->onClick.Add(this, &LevelResultPopup::OnClickNext);
}

void LevelResultPopup::OnDisable() {
    if (next) next->onClick.Remove(this, &LevelResultPopup::OnClickNext);
}

}  // namespace Molaris
