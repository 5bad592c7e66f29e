#pragma once
// A result panel with a next button. Shown and hidden with its object and the designers' show / hide
// animations; a click on the button (while the popup is enabled) raises onClickNext and hides the popup.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Molaris {

class LevelResultPopup : public engine::Behaviour {
public:
    static constexpr std::string_view ShowTriggerName = "UiScreenResultLoseShow";
    static constexpr std::string_view HideTriggerName = "UiScreenResultLoseHide";

    LevelResultPopup() = default;
    // A copy starts with no listeners (they belong to whoever wired the original).
    LevelResultPopup(const LevelResultPopup& other) = default;

    engine::EventSource<> onClickNext() { return clickNext; }

    // Set in the scene.
    engine::Ref<engine::Button> next;
    engine::Ref<engine::Animator> animator;

    void Show();
    void Hide();
    void OnClickNext();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<> clickNext;
    engine::ScopedConnection nextClicked;  // while enabled
};

}  // namespace Molaris
