/*
 * Switches a popup's object on and off, and listens to its next button only between OnEnable and
 * OnDisable.
 */
#include "screens/hud/LevelResultPopup.h"

#include "engine/audio/AudioModule.h"
#include "game/level/SoundNames.h"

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
    engine::Audio::PlayOneShot(Sounds::Tap);
    // Raised before Hide, so listeners are called before this click switches the popup's object
    // off.
    clickNext.Raise();
    Hide();
}

void LevelResultPopup::OnEnable() {
    if (next) nextClicked = next->onClick().Add(this, &LevelResultPopup::OnClickNext);
}

void LevelResultPopup::OnDisable() {
    nextClicked.Disconnect();
}

}  // namespace Molaris
