/*
 * Runs a tooth replacement through the steps Pulling, Swapping, Inserting and Finished. ApplySwipe
 * adds movement time and places the animation, while the state machine's events call OnPulled,
 * OnSwapped and OnInserted, which change the step. The animator is held at speed 0 for the two
 * scrubbed steps and runs at speed 1 for the swap and the finish. OnAwaken has to find the
 * animator and subscribe first; Hide drops the subscriptions and Show makes them again.
 */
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
    run->animator = container ? container->GetComponent<engine::Animator>() : nullptr;
    run->stateMachine = run->animator ? run->animator->GetBehaviour<ToothPullingStataeMachine>() : nullptr;
    Subscribe();
    if (engine::Transform* good = container ? container->Find(NewToothName) : nullptr) {
        if (auto* renderer = good->GetComponent<engine::MeshRenderer>()) {
            renderer->SetSharedMaterial(Settings().ChangedToothMaterial());
        }
    }
    // The forceps hang on the holder while they pull: room for them there now.
    if (engine::Transform* holder = container ? container->Find(ForcepsContainerName) : nullptr)
        holder->GetGameObject()->ReserveChildren(1);
    // Made now rather than on the frame the tooth goes in.
    if (insertedToothMaterial) run->insertedCopy = std::make_shared<engine::Material>(*insertedToothMaterial);
}

void Pull::ApplyAction(Action action, engine::Vector3 position, float radius) {
    (void)action;
    (void)position;
    (void)radius;
    // Only the first call starts the pull; later ones find the state past Initial and return, so
    // the trigger and the attachment happen once.
    if (IsRepaired() || run->state != State::Initial) return;
    run->state = State::Pulling;
    if (run->animator) run->animator->SetTrigger(StartPullTrigger);
    engine::Transform* container = AnimatorContainer();
    if (engine::Transform* holder = container ? container->Find(ForcepsContainerName) : nullptr) {
        if (GameControl* game = GameLink::Game()) game->AttachInstrumentTo(holder);
    }
    if (run->animator) run->animator->SetSpeed(0.0f);
}

// With the test failing, 2 s of 4 s gives 0.5 and 4 s of 4 s is held at the largest float below 1.
// With the test passing the fraction may reach or pass 1, which lets the state end. A duration of
// zero or less gives 1 or 0 by the test alone, avoiding the division.
float Pull::ScrubTime(float progress, float duration, bool testPasses) {
    if (testPasses) return duration > 0.0f ? progress / duration : 1.0f;
    const float fraction = duration > 0.0f ? progress / duration : 0.0f;
    return std::min(fraction, kBeforeEnd);
}

void Pull::ApplySwipe(Action action, float positionDelta) {
    (void)action;
    (void)positionDelta;
    if (IsRepaired() || run->isHidden) return;
    if (run->state != State::Pulling && run->state != State::Inserting) return;
    const bool pulling = run->state == State::Pulling;
    const float duration = pulling ? Settings().PullTime() : Settings().InsertTime();
    run->progress += engine::Time::DeltaTime();
    if (!run->animator) return;

    // These tests must match the ones in OnPulled and OnInserted: pulling is done at exactly the
    // duration, inserting only beyond it. If they differed, the animation could reach its end
    // while the handler still refused to move on.
    const bool passes = pulling ? run->progress >= duration : run->progress > duration;
    const float time = ScrubTime(run->progress, duration, passes);
    const std::string_view stepState = pulling ? StatePulling : StateInserting;
    const engine::AnimatorStateInfo current = run->animator->GetCurrentAnimatorStateInfo(0);
    if (current.IsName(stepState)) run->resuming = false;
    // After Resume the animator may still report the state it slipped into. Until the step's own
    // state is current, Play names that state; replaying the current hash would hold the animator
    // in the wrong one.
    if (run->resuming) {
        run->animator->Play(stepState, 0, time);
    } else {
        run->animator->Play(current.FullPathHash(), 0, time);
    }
}

void Pull::Resume(std::string_view stateName, float duration, bool testPasses) {
    if (!run->animator) return;
    run->resuming = true;
    run->animator->Play(stateName, 0, ScrubTime(run->progress, duration, testPasses));
}

void Pull::OnPulled() {
    if (run->progress >= Settings().PullTime()) {
        run->resuming = false;
        if (run->animator) {
            run->animator->SetSpeed(1.0f);
            run->animator->Play(StateSwapping, 0);
        }
        run->state = State::Swapping;
    } else if (run->state == State::Pulling) {
        Resume(StatePulling, Settings().PullTime(), false);
    }
}

void Pull::OnSwapped() {
    run->resuming = false;
    run->state = State::Inserting;
    // Both scrubbed steps share this counter; time left over from pulling would make inserting
    // start partly or wholly done.
    run->progress = 0.0f;
    if (run->animator) {
        run->animator->SetSpeed(0.0f);
        run->animator->Play(StateInserting, 0);
    }
}

void Pull::OnInserted() {
    if (!(run->progress > Settings().InsertTime())) {
        if (run->state == State::Inserting) Resume(StateInserting, Settings().InsertTime(), false);
        return;
    }
    run->resuming = false;
    run->state = State::Finished;
    if (run->animator) {
        run->animator->SetSpeed(1.0f);
        run->animator->Play(StateFinish, 0);
    }
    if (engine::Transform* container = ResultToothContainer()) {
        engine::Transform* tooth = container->Find(FinishedToothName);
        auto* renderer = tooth ? tooth->GetComponent<engine::MeshRenderer>() : nullptr;
        if (renderer && insertedToothMaterial) {
            // The copy is missing here if the material was assigned after OnAwaken ran. The move
            // below hands the copy to the renderer and leaves this pointer empty.
            if (!run->insertedCopy)
                run->insertedCopy = std::make_shared<engine::Material>(*insertedToothMaterial);
            renderer->SetMaterial(std::move(run->insertedCopy));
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
    // With no state machine no step event arrives, so the state stays at Pulling however much
    // progress is added.
    if (!run->stateMachine) return;
    stepLinks[0] = run->stateMachine->onPullingComplete().Add(this, &Pull::OnPulled);
    stepLinks[1] = run->stateMachine->onSwappingComplete().Add(this, &Pull::OnSwapped);
    stepLinks[2] = run->stateMachine->onInsertingComplete().Add(this, &Pull::OnInserted);
}

void Pull::Unsubscribe() {
    for (engine::ScopedConnection& link : stepLinks) link.Disconnect();
}

void Pull::Show() {
    run->isHidden = false;
    if (engine::Transform* container = AnimatorContainer()) container->GetGameObject()->SetActive(true);
    // Looked up again before subscribing, so that the handlers listen to the instance the animator
    // holds now and not to the one stored at load.
    run->stateMachine = run->animator ? run->animator->GetBehaviour<ToothPullingStataeMachine>() : nullptr;
    Subscribe();
}

void Pull::Hide() {
    // Disconnected before the rig is switched off, so that an event raised by the switch cannot
    // change the step. Progress and state are kept for the next Show.
    Unsubscribe();
    run->isHidden = true;
    if (engine::Transform* container = AnimatorContainer()) container->GetGameObject()->SetActive(false);
}

}  // namespace Molaris
