/*
 * Builds the level's task strip as one tree: BuildTasksPanel makes the panel, its icon container
 * and a hidden template, and the template comes from BuildTaskIcon. Each built icon gets an
 * animator with a fresh controller from BuildTaskIconController. The clips find the icon's
 * children by the names "Inactive", "Active" and "Check", so renaming a child means changing
 * LookClip as well. The component fields are filled here with pointers to the created objects.
 */
#include "content/hud/TaskStripBuilder.h"

#include "content/hud/HudPictures.h"
#include "content/hud/TaskPictures.h"
#include "content/ui/UiBuilding.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/hud/CounterBadge.h"

namespace Molaris::Content {

namespace {

using engine::AnimationCurve;
using engine::ClipProperty;

constexpr float kClipLength = 0.25f;

// A clip that holds the three look children on or off, and scales the highlighted picture.
std::shared_ptr<engine::AnimationClip> LookClip(const char* name, bool inactive, bool active, bool check,
                                                float activeScale) {
    // Each clip sets all three children, not just the ones it shows, so no state depends on what
    // the one before it left on.
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(kClipLength);
    clip->SetCurve("Inactive", ClipProperty::Active,
                   AnimationCurve::Constant(0, kClipLength, inactive ? 1.f : 0.f));
    clip->SetCurve("Active", ClipProperty::Active,
                   AnimationCurve::Constant(0, kClipLength, active ? 1.f : 0.f));
    clip->SetCurve("Check", ClipProperty::Active,
                   AnimationCurve::Constant(0, kClipLength, check ? 1.f : 0.f));
    // With activeScale 1.2 the picture grows from 1 to 1.2; with 1.0 the curve is flat and puts
    // the scale back to 1.
    clip->SetCurve("Active", ClipProperty::LocalScaleX,
                   AnimationCurve::EaseInOut(0, 1, kClipLength, activeScale));
    clip->SetCurve("Active", ClipProperty::LocalScaleY,
                   AnimationCurve::EaseInOut(0, 1, kClipLength, activeScale));
    return clip;
}

}  // namespace

// Progress runs one way, from inactive through active to complete. No transition leads out of
// Task_Complete, so neither trigger can bring a finished icon back to an earlier look.
std::shared_ptr<engine::AnimatorController> BuildTaskIconController() {
    auto controller = std::make_shared<engine::AnimatorController>("TaskIcon");
    controller->AddParameter(std::string(TaskIcon::activateTrigger),
                             engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter(std::string(TaskIcon::completeTrigger),
                             engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Task_Inactive", LookClip("Task_Inactive", true, false, false, 1.0f));
    controller->AddState("Task_Active", LookClip("Task_Active", false, true, false, 1.2f));
    // A finished task shows the half-transparent picture together with the check and hides the
    // enlarged one.
    controller->AddState("Task_Complete", LookClip("Task_Complete", true, false, true, 1.0f));
    controller->SetDefaultState("Task_Inactive");
    const std::string activate(TaskIcon::activateTrigger);
    const std::string complete(TaskIcon::completeTrigger);
    controller->FindState("Task_Inactive")
        ->AddTransition("Task_Active")
        .AddCondition(engine::AnimatorConditionMode::If, 0, activate);
    // Lets a task that was never highlighted be completed directly.
    controller->FindState("Task_Inactive")
        ->AddTransition("Task_Complete")
        .AddCondition(engine::AnimatorConditionMode::If, 0, complete);
    controller->FindState("Task_Active")
        ->AddTransition("Task_Complete")
        .AddCondition(engine::AnimatorConditionMode::If, 0, complete);
    return controller;
}

TaskIcon* BuildTaskIcon(engine::Transform* parent) {
    auto* root = UiChild("TaskIcon", parent, {96, 96});
    auto* transform = root->GetTransform();
    auto* icon = root->AddComponent<TaskIcon>();

    icon->taskImageInactive = UiChild("Inactive", transform, {72, 72})->AddComponent<engine::Image>();
    icon->taskImageInactive->SetColor(engine::Color(1, 1, 1, 0.6f));
    icon->taskImageActive = UiChild("Active", transform, {80, 80})->AddComponent<engine::Image>();
    auto* check = UiChild("Check", transform, {32, 32})->AddComponent<engine::Image>();
    check->SetSprite(MakeBadgePicture(engine::Color(0.2f, 0.85f, 0.3f, 1.0f), 32));
    // Off from the start, so the check stays hidden even before the first clip is applied.
    check->GetGameObject()->SetActive(false);

    // The teeth left, on a red badge at the picture's top right corner, large enough to read at a glance.
    auto* badgeObject = UiChild("CounterBadge", transform, {44, 44});
    badgeObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({36, 34});
    auto* badge = badgeObject->AddComponent<engine::Image>();
    badge->SetSprite(MakeBadgePicture(engine::Color(0.9f, 0.2f, 0.22f, 1.0f), 64));
    // The text is a child of the badge object, so moving or deactivating that object takes the
    // number along.
    auto* counter = UiChild("Counter", badgeObject->GetTransform(), {44, 44})->AddComponent<engine::Text>();
    counter->SetColor(engine::Color::White());
    counter->SetFontStyle(engine::FontStyle::Bold);
    counter->SetFontSize(28);
    counter->SetAlignment(engine::TextAnchor::MiddleCenter);
    icon->counterText = counter;
    auto* showBadge = root->AddComponent<CounterBadge>();
    showBadge->counter = counter;
    showBadge->badge = badge;

    auto* connect = UiChild("RightConnect", transform, {8, 24});
    // With centred anchors, -60 puts the 24-unit bar between -72 and -48. It starts at the bottom
    // edge of the 96-unit icon and spans the 24 units of spacing that BuildTasksPanel sets, so it
    // reaches the next icon.
    connect->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -60});
    connect->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.8f));
    icon->rightConnect = connect;

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(BuildTaskIconController());
    icon->animator = animator;
    return icon;
}

TasksPanel* BuildTasksPanel(engine::Transform* parent) {
    auto* root = UiChild("TasksPanel", parent, {120, 600});
    auto* rect = root->GetComponent<engine::RectTransform>();
    // A strip down the left edge of the screen.
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({0, 0.5f});
    rect->SetAnchoredPosition({80, 0});
    root->AddComponent<engine::CanvasGroup>();
    auto* panel = root->AddComponent<TasksPanel>();

    auto* container = UiChild("Tasks", root->GetTransform(), {120, 600});
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    panel->taskContainer = container->GetTransform();

    // The template hangs under the root, not under "Tasks", so the layout group gives it no place
    // in the strip.
    TaskIcon* iconTemplate = BuildTaskIcon(root->GetTransform());
    iconTemplate->GetGameObject()->SetName("TaskIconTemplate");
    iconTemplate->GetGameObject()->SetActive(false);
    panel->taskIconTemplate = iconTemplate;
    // Entry 0 is null and the pictures after it are in the order Clean, Cutting, Fill, Pull, so a
    // lookup has to use the action's value and allow for the empty entry.
    panel->icons = MakeTaskPictures();
    return panel;
}

}  // namespace Molaris::Content
