#include "game/teeth/Pull.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/configuration/Config.h"
#include "game/level/GameLink.h"

namespace Molaris {

namespace {
const Configuration::Config& Settings() {
    return Configuration::Config::Instance();
}
// The last normalised time before a state's end.
const float kBeforeEnd = std::nextafter(1.0f, 0.0f);
}  // namespace

engine::Transform* Pull::AnimatorContainer() const {
    return GetTransform()->Find(AnimatorContainerName);
}

void Pull::OnAwaken() {
    engine::Transform* container = AnimatorContainer();
    animator = container ? container->GetComponent<engine::Animator>() : nullptr;
    stateMachine = animator ? animator->GetBehaviour<ToothPullingStataeMachine>() : nullptr;
    Subscribe();
    if (engine::Transform* good = container ? container->Find(NewToothName) : nullptr) {
        if (auto* renderer = good->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(Settings().ChangedToothMaterial());
        }
    }
}

void Pull::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    (void)position;
    (void)radius;
    if (IsRepaired() || state != State::Initial) return;
    state = State::Pulling;
    if (animator) animator->SetTrigger(StartPullTrigger);
    engine::Transform* container = AnimatorContainer();
    if (engine::Transform* holder = container ? container->Find(ForcepsContainerName) : nullptr) {
        if (GameControl* game = GameLink::Game()) game->AttachInstrumentTo(holder);
    }
    if (animator) animator->SetSpeed(0.0f);
}

float Pull::ScrubTime(float progress, float duration, bool testPasses) {
    if (testPasses) return duration > 0.0f ? progress / duration : 1.0f;
    const float fraction = duration > 0.0f ? progress / duration : 0.0f;
    return std::min(fraction, kBeforeEnd);
}

void Pull::ApplySwipe(Action action, float positionDelta) {
    (void)action;
    (void)positionDelta;
    if (IsRepaired() || isHidden) return;
    if (state != State::Pulling && state != State::Inserting) return;
    const bool pulling = state == State::Pulling;
    const float duration = pulling ? Settings().PullTime() : Settings().InsertTime();
    progress += engine::Time::DeltaTime();
    if (!animator) return;

    const bool passes = pulling ? progress >= duration : progress > duration;
    const float time = ScrubTime(progress, duration, passes);
    const std::string_view stepState = pulling ? StatePulling : StateInserting;
    const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    if (current.IsName(stepState)) resuming = false;
    if (resuming) {
        animator->Play(stepState, 0, time);
    } else {
        animator->Play(current.FullPathHash(), 0, time);
    }
}

void Pull::Resume(std::string_view stateName, float duration, bool testPasses) {
    if (!animator) return;
    resuming = true;
    animator->Play(stateName, 0, ScrubTime(progress, duration, testPasses));
}

void Pull::OnPulled() {
    if (progress >= Settings().PullTime()) {
        resuming = false;
        if (animator) {
            animator->SetSpeed(1.0f);
            animator->Play(StateSwapping, 0);
        }
        state = State::Swapping;
    } else if (state == State::Pulling) {
        Resume(StatePulling, Settings().PullTime(), false);
    }
}

void Pull::OnSwapped() {
    resuming = false;
    state = State::Inserting;
    progress = 0.0f;
    if (animator) {
        animator->SetSpeed(0.0f);
        animator->Play(StateInserting, 0);
    }
}

void Pull::OnInserted() {
    if (!(progress > Settings().InsertTime())) {
        if (state == State::Inserting) Resume(StateInserting, Settings().InsertTime(), false);
        return;
    }
    resuming = false;
    state = State::Finished;
    if (animator) {
        animator->SetSpeed(1.0f);
        animator->Play(StateFinish, 0);
    }
    if (engine::Transform* container = resultToothContainer.Get()) {
        engine::Transform* tooth = container->Find(FinishedToothName);
        auto* renderer = tooth ? tooth->GetComponent<engine::MeshRenderer>() : nullptr;
        if (renderer && insertedToothMaterial) {
            renderer->SetMaterial(std::make_shared<engine::Material>(*insertedToothMaterial));
        }
    }
    if (GameControl* game = GameLink::Game()) {
        game->AttachInstrumentTo(nullptr);
        game->Pause(false);
    }
}

void Pull::Subscribe() {
    // Taken out first so that showing twice still leaves one subscription of each.
    Unsubscribe();
    if (!stateMachine) return;
    stepLinks[0] = stateMachine->onPullingComplete().Add(this, &Pull::OnPulled);
    stepLinks[1] = stateMachine->onSwappingComplete().Add(this, &Pull::OnSwapped);
    stepLinks[2] = stateMachine->onInsertingComplete().Add(this, &Pull::OnInserted);
}

void Pull::Unsubscribe() {
    for (engine::ScopedConnection& link : stepLinks) link.Disconnect();
}

void Pull::Show() {
    isHidden = false;
    if (engine::Transform* container = AnimatorContainer()) container->GetGameObject()->SetActive(true);
    stateMachine = animator ? animator->GetBehaviour<ToothPullingStataeMachine>() : nullptr;
    Subscribe();
}

void Pull::Hide() {
    Unsubscribe();
    isHidden = true;
    if (engine::Transform* container = AnimatorContainer()) container->GetGameObject()->SetActive(false);
}

}  // namespace Molaris
