/*
 * Assembles two ready-wired widgets under a given parent, a result popup and a progress bar. Each
 * builder creates the root and its children, sets colours and anchors, and stores pointers to the
 * parts in the LevelResultPopup or ProgressBar component on the root. The popup also gets an
 * animator whose clips address a child by the name "Window", so that name has to agree between the
 * clips and the object tree.
 */
#include "content/hud/ResultPopupBuilder.h"
#include "content/ui/UiBuilding.h"

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Molaris::Content {

namespace {

using engine::AnimationCurve;
using engine::ClipProperty;

// Scales the window in x and y together. The curves end exactly at the clip's length, so Show goes
// from 0.6 at time 0 to full size at 0.3. The dimmed root is not scaled and keeps covering its
// parent.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(0.3f);
    clip->SetCurve("Window", ClipProperty::LocalScaleX, AnimationCurve::EaseInOut(0, from, 0.3f, to));
    clip->SetCurve("Window", ClipProperty::LocalScaleY, AnimationCurve::EaseInOut(0, from, 0.3f, to));
    return clip;
}

std::shared_ptr<engine::AnimatorController> PopupController() {
    auto controller = std::make_shared<engine::AnimatorController>("LevelResultPopup");
    const std::string show(LevelResultPopup::ShowTriggerName);
    const std::string hide(LevelResultPopup::HideTriggerName);
    controller->AddParameter(show, engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter(hide, engine::AnimatorControllerParameterType::Trigger);
    // Idle is added without a clip, so this controller moves nothing until a trigger fires.
    controller->AddState("Idle");
    controller->AddState("Show", ScaleClip("Show", 0.6f, 1.0f));
    controller->AddState("Hide", ScaleClip("Hide", 1.0f, 0.6f));
    controller->SetDefaultState("Idle");
    // Starting from any state lets Show follow Hide and the reverse; nothing leads back to Idle.
    controller->AddAnyStateTransition("Show").AddCondition(engine::AnimatorConditionMode::If, 0, show);
    controller->AddAnyStateTransition("Hide").AddCondition(engine::AnimatorConditionMode::If, 0, hide);
    return controller;
}

}  // namespace

LevelResultPopup* BuildLevelResultPopup(engine::Transform* parent) {
    auto* root = UiChild("LevelResultPopup", parent, {0, 0});
    auto* rect = root->GetComponent<engine::RectTransform>();
    // Anchors on opposite corners with a {0, 0} size stretch the root over the whole parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.5f));
    auto* popup = root->AddComponent<LevelResultPopup>();

    auto* window = UiChild("Window", root->GetTransform(), {520, 360});
    window->AddComponent<engine::Image>()->SetColor(engine::Color(0.98f, 0.95f, 0.9f, 1.0f));
    auto* title =
        UiChild("Title", window->GetTransform(), {480, 80})->AddComponent<engine::Text>("WELL DONE!");
    title->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 100});
    title->SetFontStyle(engine::FontStyle::Bold);

    auto* nextObject = UiChild("Next", window->GetTransform(), {240, 80});
    nextObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -100});
    auto* background = nextObject->AddComponent<engine::Image>();
    background->SetColor(engine::Color(0.3f, 0.75f, 0.35f, 1.0f));
    auto* next = nextObject->AddComponent<engine::Button>();
    next->SetTargetGraphic(background);
    UiChild("Label", nextObject->GetTransform(), {240, 80})->AddComponent<engine::Text>("NEXT");
    popup->next = next;

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(PopupController());
    popup->animator = animator;
    // Hidden last, once the button and animator are in place; the root has to be activated before
    // the popup can be seen.
    root->SetActive(false);
    return popup;
}

ProgressBar* BuildProgressBar(engine::Transform* parent, bool withLabel) {
    auto* root = UiChild("ProgressBar", parent, {400, 40});
    root->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.25f, 1.0f));
    auto* bar = root->AddComponent<ProgressBar>();
    auto* fill = UiChild("Fill", root->GetTransform(), {0, 0});
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    // Both anchors sit at x 0, so the fill starts with no width at the left edge but with the
    // bar's full height.
    fillRect->SetAnchorMin({0, 0});
    fillRect->SetAnchorMax({0, 1});
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->SetColor(engine::Color(0.35f, 0.8f, 0.45f, 1.0f));
    bar->fillTransform = fillRect;
    bar->fillImage = fillImage;
    bar->minAnchor = 0;
    bar->maxAnchor = 1;
    // Without a label, progressValueLabel and the value range keep the defaults of ProgressBar.
    if (withLabel) {
        bar->progressValueLabel =
            UiChild("Value", root->GetTransform(), {400, 40})->AddComponent<engine::Text>();
        bar->minProgressValue = 0;
        bar->maxProgressValue = 100;
        bar->isWholeProgressValue = true;
    }
    // Called after the fields above are set, so that it works from the final anchors, fill and
    // label.
    bar->Rebuild();
    return bar;
}

}  // namespace Molaris::Content
