// Pull: the pulling sequence driven through the real animator and its state watcher, row by row of its state
// table, and the timings that must never strand it.

#include "tests/game/teeth/TeethFixture.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace Molaris::testing {
namespace {

using State = Pull::State;

class PullTest : public TeethTest {
protected:
    void SetUp() override {
        TeethTest::SetUp();
        config->insertTime = 0.5f;
        config->pullTime = 0.5f;
    }
    void Make(std::vector<Action> actions = {Action::Pull}) {
        parts = Build();
        parts.tooth->Init(actions);
    }
    // A frame of dt in which the finger moved `pixels`.
    void Swipe(float dt, float pixels = 5.0f) {
        Frame(dt, [this, pixels] { parts.tooth->ApplySwipe(Action::Pull, pixels); });
    }
    void Still(float dt) { Frame(dt); }
    // Starts the pull and lets the animator take the trigger.
    void StartPull() {
        parts.tooth->ApplyAction(Action::Pull, {}, 1.0f);
        Still(0.125f);
    }
    // Runs the self-playing swap ("Swapping", then "Returning") to its end.
    void RunSwap() {
        for (int i = 0; i < 12 && parts.pull->GetState() == State::Swapping; ++i) Still(0.25f);
    }
    std::string Current() const {
        const auto info = parts.pull->GetAnimator()->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {"Idle", "Pulling", "Swapping", "Returning", "Inserting", "Finish"}) {
            if (info.IsName(name)) return name;
        }
        return "?";
    }
    // Swipes up to `frames` frames of dt, stopping once the problem leaves `from`; returns the frames used.
    int SwipeWhile(State from, float dt, int frames) {
        int used = 0;
        while (used < frames && parts.pull->GetState() == from) {
            Swipe(dt);
            ++used;
        }
        return used;
    }

    Content::ToothParts parts;
};

TEST_F(PullTest, SetUpGivesTheNewToothTheChangedMaterialAndFindsTheWatcher) {
    Make();
    EXPECT_EQ(parts.pull->GetState(), State::Initial);
    ASSERT_NE(parts.pull->StateMachine(), nullptr);
    EXPECT_EQ(Part(parts, "ToothToRemove/Good")->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
              config->changedToothMaterial);
}

TEST_F(PullTest, WholeSequenceFollowsTheStateTable) {
    Make();
    // Initial --ApplyAction--> Pulling: trigger, forceps attached, animator frozen.
    parts.tooth->ApplyAction(Action::Pull, {}, 1.0f);
    EXPECT_EQ(parts.pull->GetState(), State::Pulling);
    EXPECT_EQ(game->attachments, std::vector<std::string>{"ForcepsContainer"});
    EXPECT_EQ(parts.pull->GetAnimator()->Speed(), 0.0f);
    // A second start does nothing.
    parts.tooth->ApplyAction(Action::Pull, {}, 1.0f);
    EXPECT_EQ(game->attachments.size(), 1u);

    // The animator enters "Pulling": the level pauses.
    Still(0.125f);
    EXPECT_EQ(Current(), "Pulling");
    EXPECT_EQ(game->pauses, std::vector<bool>{true});

    // Swipes add frame time whatever the distance; still frames add nothing.
    Swipe(0.125f, 1.0f);
    Still(0.25f);
    Still(0.25f);
    Swipe(0.125f, 900.0f);
    EXPECT_FLOAT_EQ(parts.pull->Progress(), 0.25f);
    EXPECT_EQ(parts.pull->GetState(), State::Pulling);
    EXPECT_NEAR(parts.pull->GetAnimator()->GetCurrentAnimatorStateInfo(0).NormalizedTime(), 0.5f, 1e-6f);

    // Progress exactly PullTime: the animator leaves "Pulling" and the swap starts on its own.
    Swipe(0.125f);
    Swipe(0.125f);
    EXPECT_EQ(parts.pull->GetState(), State::Swapping);
    EXPECT_EQ(parts.pull->GetAnimator()->Speed(), 1.0f);
    Swipe(0.125f);  // ignored while swapping
    EXPECT_FLOAT_EQ(parts.pull->Progress(), 0.5f);

    // Leaving "Returning" starts inserting from zero, frozen again.
    RunSwap();
    EXPECT_EQ(parts.pull->GetState(), State::Inserting);
    EXPECT_EQ(parts.pull->Progress(), 0.0f);
    EXPECT_EQ(parts.pull->GetAnimator()->Speed(), 0.0f);
    EXPECT_EQ(Current(), "Inserting");

    // Progress exactly InsertTime does not finish; the next movement does.
    for (int i = 0; i < 4; ++i) Swipe(0.125f);
    EXPECT_FLOAT_EQ(parts.pull->Progress(), 0.5f);
    EXPECT_EQ(parts.pull->GetState(), State::Inserting);
    EXPECT_EQ(Current(), "Inserting");
    EXPECT_FALSE(parts.tooth->IsDone(Action::Pull));
    Swipe(0.125f);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
    EXPECT_EQ(parts.pull->GetAnimator()->Speed(), 1.0f);
    EXPECT_EQ(game->attachments, (std::vector<std::string>{"ForcepsContainer", ""}));
    EXPECT_EQ(game->pauses, (std::vector<bool>{true, false}));
    // The finished tooth has its own copy of the inserted material.
    auto* finished = Part(parts, "Result/Tooth")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(finished->SharedMaterial(), nullptr);
    EXPECT_NE(finished->SharedMaterial(), parts.pull->insertedToothMaterial);
    EXPECT_EQ(finished->SharedMaterial()->GetMainColor(), parts.pull->insertedToothMaterial->GetMainColor());

    // The tooth completes the problem on its next movement.
    EXPECT_TRUE(parts.tooth->IsDone(Action::Pull));
    Swipe(0.125f);
    EXPECT_TRUE(parts.tooth->Completed());
    EXPECT_FALSE(ActiveSelf(parts, "ToothToRemove"));
    EXPECT_TRUE(ActiveSelf(parts, "Result"));
    EXPECT_EQ(parts.pull->StateMachine()->onInsertingComplete().Count(), 0u);
}

TEST_F(PullTest, SwipesBeforeTheStartAreIgnored) {
    Make();
    Swipe(0.125f);
    EXPECT_EQ(parts.pull->Progress(), 0.0f);
    EXPECT_EQ(Current(), "Idle");
}

// The animator leaving a step's state while the progress test fails must not strand the sequence: the state
// is played again where the progress stands and later movement carries it on.
struct StrandCase {
    const char* label;
    State step;            // the step during which the animator is pushed out
    const char* pushedTo;  // where it is pushed
};

class PullStrandTest : public PullTest, public ::testing::WithParamInterface<StrandCase> {};

TEST_P(PullStrandTest, StateLeftEarlyIsResumed) {
    const StrandCase c = GetParam();
    Make();
    StartPull();
    if (c.step == State::Inserting) {
        for (int i = 0; i < 4; ++i) Swipe(0.125f);
        RunSwap();
        ASSERT_EQ(parts.pull->GetState(), State::Inserting);
    }
    Swipe(0.125f);
    // Something else moves the animator on while the progress is short of the step's time.
    parts.pull->GetAnimator()->Play(c.pushedTo, 0);
    Still(0.125f);
    EXPECT_EQ(parts.pull->GetState(), c.step);
    // Movement resumes the step where it stood and finishes it.
    const int frames = SwipeWhile(c.step, 0.125f, 20);
    EXPECT_EQ(frames,
              c.step == State::Pulling ? 3 : 4);  // 0.5 s of movement in all; inserting needs more than 0.5
    if (c.step == State::Pulling) {
        EXPECT_EQ(parts.pull->GetState(), State::Swapping);
        RunSwap();
        SwipeWhile(State::Inserting, 0.125f, 20);
    }
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
    EXPECT_EQ(game->pauses.back(), false);
}

INSTANTIATE_TEST_SUITE_P(Timing, PullStrandTest,
                         ::testing::Values(StrandCase{"PullingPushedToSwapping", State::Pulling, "Swapping"},
                                           StrandCase{"PullingPushedToIdle", State::Pulling, "Idle"},
                                           StrandCase{"InsertingPushedToFinish", State::Inserting, "Finish"},
                                           StrandCase{"InsertingPushedToIdle", State::Inserting, "Idle"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PullTest, FrameTimesThatDoNotSumExactlyStillFinish) {
    // Sixtieths of a second do not add up to the step times exactly in single precision.
    config->pullTime = 0.3f;
    config->insertTime = 0.7f;
    Make();
    StartPull();
    const float dt = 1.0f / 60.0f;
    SwipeWhile(State::Pulling, dt, 40);
    ASSERT_EQ(parts.pull->GetState(), State::Swapping);
    EXPECT_GE(parts.pull->Progress(), config->pullTime);
    EXPECT_LT(parts.pull->Progress() - dt, config->pullTime);
    RunSwap();
    SwipeWhile(State::Inserting, dt, 60);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
    EXPECT_GT(parts.pull->Progress(), config->insertTime);
    EXPECT_LE(parts.pull->Progress() - dt, config->insertTime);
}

TEST_F(PullTest, ControllerLeavingPullingBeforeItsEndDoesNotSkipTheProgressTest) {
    Make();
    // A rig whose pulling state leads on at 90 % of its clip.
    auto controller = Content::PullingController();
    controller->FindState("Pulling")->transitions.front().exitTime = 0.9f;
    parts.pull->GetAnimator()->SetRuntimeAnimatorController(controller);
    // The watcher belongs to the new controller: show again to pick it up.
    parts.pull->Show();
    StartPull();
    const int frames = SwipeWhile(State::Pulling, 0.125f, 20);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(parts.pull->GetState(), State::Swapping);
    RunSwap();
    SwipeWhile(State::Inserting, 0.125f, 20);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
}

TEST_F(PullTest, HiddenPullIgnoresSwipesUntilShownAndShowingTwiceSubscribesOnce) {
    Make({Action::Fill, Action::Pull});
    EXPECT_FALSE(ActiveSelf(parts, "ToothToRemove"));
    parts.pull->ApplyAction(Action::Pull, {}, 1.0f);
    Swipe(0.125f);
    EXPECT_EQ(parts.pull->Progress(), 0.0f);

    parts.pull->Show();
    parts.pull->Show();
    EXPECT_EQ(parts.pull->StateMachine()->onPullingComplete().Count(), 1u);
    EXPECT_EQ(parts.pull->StateMachine()->onSwappingComplete().Count(), 1u);
    EXPECT_EQ(parts.pull->StateMachine()->onInsertingComplete().Count(), 1u);
    Still(0.125f);
    SwipeWhile(State::Pulling, 0.125f, 20);
    RunSwap();
    SwipeWhile(State::Inserting, 0.125f, 20);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
    EXPECT_EQ(game->pauses, (std::vector<bool>{true, false}));
}

TEST_F(PullTest, MissingForcepsHolderLeavesTheForcepsAndRunsOn) {
    parts = Build();
    engine::DestroyImmediate(Part(parts, "ToothToRemove/ForcepsContainer"));
    parts.tooth->Init({Action::Pull});
    StartPull();
    EXPECT_TRUE(game->attachments.empty());
    SwipeWhile(State::Pulling, 0.125f, 20);
    RunSwap();
    SwipeWhile(State::Inserting, 0.125f, 20);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
    EXPECT_EQ(game->attachments, std::vector<std::string>{""});
}

TEST_F(PullTest, WithoutARunningLevelTheSequenceStillRuns) {
    engine::DestroyImmediate(game->GetGameObject());
    game = nullptr;
    Make();
    StartPull();
    SwipeWhile(State::Pulling, 0.125f, 20);
    RunSwap();
    SwipeWhile(State::Inserting, 0.125f, 20);
    EXPECT_EQ(parts.pull->GetState(), State::Finished);
}

}  // namespace
}  // namespace Molaris::testing
