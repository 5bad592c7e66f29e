// Tooth: which problems it keeps and in what order, who waits hidden, completion and the finished look.

#include <ostream>
#include "tests/game/teeth/TeethFixture.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/teeth/DelayedKiller.h"
#include "game/teeth/KnockOff.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

// On a decayed piece of the top row, at the front face.
const Vector3 kDecayedPoint{0.0f, 0.525f, -0.5f};
// On the hole, at the front face.
const Vector3 kHolePoint{0.0f, 0.2f, -0.5f};

// Adds shortcuts that repair one problem in a single call, so a test can reach the state after a
// repair without playing the repair through. The helpers change the shared config in place; SetUp
// builds a new one for each test, so a lowered threshold lasts to the end of the current test and
// no further.
class ToothTest : public TeethTest {
protected:
    // Repairs the dirt at once (every piece goes with the first touch).
    void Clean(Content::ToothParts& parts) {
        // The threshold is lowered after Init, so the dirt has to be open until this call. The
        // touch at {5, 5, 5} is far from the tooth, which leaves the zero threshold, not a hit, to
        // finish the cleaning.
        config->cleanPercentAutocomplete = 0.0f;
        parts.tooth->ApplyAction(Action::Clean, {5, 5, 5}, 0.1f);
    }
    void Cut(Content::ToothParts& parts) {
        config->cutPercentAutocomplete = 0.0f;
        runner.Step(0.1f);
        parts.tooth->ApplyAction(Action::Cutting, kDecayedPoint, 0.1f);
    }
    // Each touch is worth the time of the frame before it, so the step has to come first. With the
    // fixture's fillTime of 1.0 that is four touches of 0.25 s, and the fourth lands exactly on
    // the fill time, which is enough to repair.
    void FillHole(Content::ToothParts& parts) {
        for (int i = 0; i < 4; ++i) {
            runner.Step(config->fillTime / 4);
            parts.tooth->ApplyAction(Action::Fill, kHolePoint, 0.2f);
        }
    }
    // Reads the tooth's own list, in its order and with duplicates, so it can be compared directly
    // with the expected list.
    static std::vector<Action> KeptActions(const Tooth& tooth) {
        std::vector<Action> out;
        for (const auto& p : tooth.ProblemsAffectedBy()) out.push_back(p->AssociatedAction());
        return out;
    }
};

// One row of the table: the list given to Init, the list the tooth should keep, and which child
// objects should then be active. The two lists differ only when an entry has no matching problem,
// as with None.
struct InitCase {
    const char* label;
    std::vector<Action> actions;
    std::vector<Action> kept;
    // Active flags of "Dirt", "ToothWithHole", "ToothToCut", "ToothToRemove", "Result" after Init.
    std::array<bool, 5> active;
};

// Listed by its label, not by its bytes.
void PrintTo(const InitCase& c, std::ostream* out) {
    *out << c.label;
}

class ToothInitTest : public ToothTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(ToothInitTest, KeepsMatchingProblemsInOrderHidesTheRest) {
    const InitCase& c = GetParam();
    auto parts = Build();
    parts.tooth->Init(c.actions);

    EXPECT_EQ(KeptActions(*parts.tooth), c.kept);
    // Removed problems are gone from the object at once; kept ones stay once each.
    std::vector<Action> remaining;
    // No frame runs between Init and this query, so a component whose removal waited for the end
    // of the frame would still be found here.
    for (auto* p : parts.root->GetComponents<ToothProblem>()) remaining.push_back(p->AssociatedAction());
    std::vector<Action> unique;
    for (Action a : c.kept) {
        // A repeated action is listed twice but has one component: for "SameTwice" the kept list
        // {Fill, Fill} reduces to {Fill}. Component order is not part of the rule, hence the
        // unordered comparison.
        if (std::find(unique.begin(), unique.end(), a) == unique.end()) unique.push_back(a);
    }
    EXPECT_THAT(remaining, ::testing::UnorderedElementsAreArray(unique));

    const char* names[] = {"Dirt", "ToothWithHole", "ToothToCut", "ToothToRemove", "Result"};
    // The index ties names to InitCase::active, so both must keep the same order.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ActiveSelf(parts, names[i]), c.active[i]) << names[i];
}

// The rows show that cutting and fill hide what stands behind them while cleaning does not: the
// hole is visible behind dirt but not behind the cut. Result shows at once for an empty list or
// cleaning alone. {None} also keeps nothing, yet Result stays hidden, so an empty request and an
// empty outcome differ.
INSTANTIATE_TEST_SUITE_P(
    Chains, ToothInitTest,
    ::testing::Values(InitCase{"Empty", {}, {}, {false, false, false, false, true}},
                      InitCase{
                          "CleanOnly", {Action::Clean}, {Action::Clean}, {true, false, false, false, true}},
                      InitCase{"CuttingThenFill",
                               {Action::Cutting, Action::Fill},
                               {Action::Cutting, Action::Fill},
                               {false, false, true, false, false}},
                      InitCase{"CleanThenFill",
                               {Action::Clean, Action::Fill},
                               {Action::Clean, Action::Fill},
                               {true, true, false, false, false}},
                      InitCase{"FillThenPull",
                               {Action::Fill, Action::Pull},
                               {Action::Fill, Action::Pull},
                               {false, true, false, false, false}},
                      InitCase{"AllFour",
                               {Action::Clean, Action::Cutting, Action::Fill, Action::Pull},
                               {Action::Clean, Action::Cutting, Action::Fill, Action::Pull},
                               {true, false, true, false, false}},
                      // The fill stands behind itself, so it hides itself.
                      InitCase{"SameTwice",
                               {Action::Fill, Action::Fill},
                               {Action::Fill, Action::Fill},
                               {false, false, false, false, false}},
                      InitCase{"NoneIsNoProblem", {Action::None}, {}, {false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToothTest, EmptyListIsDoneWithEverythingAndCompletesNothing) {
    auto parts = Build();
    parts.tooth->Init({});
    for (Action a : {Action::Clean, Action::Cutting, Action::Fill, Action::Pull}) {
        EXPECT_TRUE(parts.tooth->IsDone(a));
        EXPECT_FALSE(parts.tooth->HasProblem(a));
        // Completion needs a listed problem; with none, reporting an action as completed must
        // neither complete the tooth nor play the effect.
        parts.tooth->OnCompleted(a);
    }
    EXPECT_FALSE(parts.tooth->Completed());
    EXPECT_FALSE(parts.tooth->completeFx->IsPlaying());
}

TEST_F(ToothTest, CleanOnlyPlaysTheEffectOnceOnRepair) {
    auto parts = Build();
    parts.tooth->Init({Action::Clean});
    EXPECT_TRUE(parts.tooth->HasProblem(Action::Clean));
    EXPECT_FALSE(parts.tooth->completeFx->IsPlaying());

    Clean(parts);
    EXPECT_TRUE(parts.tooth->Completed());
    EXPECT_TRUE(parts.tooth->completeFx->IsPlaying());
    EXPECT_TRUE(parts.tooth->IsDone(Action::Clean));
    EXPECT_FALSE(ActiveSelf(parts, "Dirt"));

    // Completing again (the level does so when it moves past the task) does not play it a second time.
    parts.tooth->completeFx->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // The effect was stopped and cleared just above, so a replay would be visible. Both routes to
    // completion are tried: another touch on the repaired tooth and a direct call.
    parts.tooth->ApplyAction(Action::Clean, {5, 5, 5}, 0.1f);
    parts.tooth->OnCompleted(Action::Clean);
    EXPECT_FALSE(parts.tooth->completeFx->IsPlaying());
}

TEST_F(ToothTest, CuttingThenFillShowsTheHoleAfterCuttingAndTheResultAfterBoth) {
    auto parts = Build();
    parts.tooth->Init({Action::Cutting, Action::Fill});
    EXPECT_FALSE(ActiveSelf(parts, "ToothWithHole"));

    // The hole must appear within this call, since no frame runs before the checks.
    Cut(parts);
    EXPECT_TRUE(parts.cutting->IsCompleted());
    EXPECT_TRUE(ActiveSelf(parts, "ToothWithHole"));
    EXPECT_FALSE(ActiveSelf(parts, "Result"));
    EXPECT_FALSE(parts.tooth->Completed());
    EXPECT_TRUE(parts.tooth->HasProblem(Action::Fill));

    FillHole(parts);
    EXPECT_TRUE(parts.fill->IsCompleted());
    EXPECT_FALSE(ActiveSelf(parts, "ToothWithHole"));
    EXPECT_TRUE(ActiveSelf(parts, "Result"));
    EXPECT_TRUE(parts.tooth->Completed());
    EXPECT_TRUE(parts.tooth->completeFx->IsPlaying());
}

TEST_F(ToothTest, ActingOnADoneToothCompletesAgainAndReshowsTheNext) {
    auto parts = Build();
    parts.tooth->Init({Action::Cutting, Action::Fill});
    Cut(parts);
    // Hidden by hand, so only a second completion of the cutting can bring it back.
    Part(parts, "ToothWithHole")->SetActive(false);

    parts.tooth->ApplyAction(Action::Cutting, kDecayedPoint, 0.1f);
    EXPECT_TRUE(ActiveSelf(parts, "ToothWithHole"));
    EXPECT_FALSE(parts.tooth->Completed());
}

TEST_F(ToothTest, ActionWithoutItsComponentAddsNothing) {
    auto parts = Build();
    // Must come before Init, which matches actions to the components present at that moment.
    engine::DestroyImmediate(parts.pull);
    parts.tooth->Init({Action::Pull, Action::Fill});
    EXPECT_EQ(KeptActions(*parts.tooth), std::vector<Action>{Action::Fill});
    EXPECT_TRUE(parts.tooth->IsDone(Action::Pull));
    EXPECT_FALSE(parts.tooth->HasProblem(Action::Pull));
    // Nothing stands before the fill, so it is not hidden.
    EXPECT_TRUE(ActiveSelf(parts, "ToothWithHole"));
}

TEST_F(ToothTest, SameActionTwiceCompletesOnceAndCountsInBothPlaces) {
    auto parts = Build();
    parts.tooth->Init({Action::Fill, Action::Fill});
    ASSERT_EQ(parts.tooth->ProblemsAffectedBy().size(), 2u);
    EXPECT_EQ(parts.tooth->ProblemsAffectedBy()[0], parts.tooth->ProblemsAffectedBy()[1]);

    // Both entries are the same object, so filling the hole once settles both.
    FillHole(parts);
    EXPECT_TRUE(parts.tooth->Completed());
    EXPECT_TRUE(ActiveSelf(parts, "Result"));
}

TEST_F(ToothTest, CompletingAnUnlistedActionChangesNothing) {
    auto parts = Build();
    parts.tooth->Init({Action::Fill});
    // Marks the fill repaired behind the tooth's back. Even with nothing left open, completion for
    // an action that is not in the list must not finish the tooth.
    parts.fill->SetIsCompleted(true);
    parts.tooth->OnCompleted(Action::Cutting);
    EXPECT_FALSE(parts.tooth->Completed());
    EXPECT_FALSE(parts.tooth->completeFx->IsPlaying());
    EXPECT_FALSE(ActiveSelf(parts, "Result"));
}

TEST_F(ToothTest, ActionsReachOnlyTheirOwnProblemAndStartedReachesTheFirst) {
    auto parts = Build();
    parts.tooth->Init({Action::Clean, Action::Cutting});
    runner.Step(0.1f);
    // A fill action on a tooth without a fill is done at once and touches neither problem.
    parts.tooth->ApplyAction(Action::Fill, kHolePoint, 0.2f);
    EXPECT_FALSE(parts.dirt->IsCompleted());
    EXPECT_FALSE(parts.cutting->IsCompleted());

    // Cutting stands second, behind cleaning, and is still reached. The check compares material
    // identity, so the parts must share the config's material and not a copy.
    parts.tooth->OnStarted(Action::Cutting);
    for (const auto& [id, entry] : parts.cutting->CutParts()) {
        EXPECT_EQ(entry.part->GetComponent<engine::Renderer>()->SharedMaterial(), config->targetAreaMaterial);
    }
    parts.tooth->OnStarted(Action::Pull);  // no problem for it: nothing happens
}

TEST_F(ToothTest, DelayedKillerWaitsScaledTime) {
    auto* piece = engine::GameObject::Create("Piece");
    engine::Ref<engine::GameObject> handle(piece);
    piece->AddComponent<DelayedKiller>()->Init(1.0f);

    // Game time runs 0.5 s, then ten frames at scale zero add nothing, then 0.75 and 0.95 s with
    // the piece alive, and 1.05 s removes it. Staying clear of exactly 1.0 keeps rounding out of
    // the result.
    runner.RunFrames(2, 0.25f);
    engine::Time::SetTimeScale(0.0f);
    runner.RunFrames(10, 0.25f);
    EXPECT_TRUE(handle);
    engine::Time::SetTimeScale(1.0f);
    runner.RunFrames(1, 0.25f);
    runner.Step(0.2f);
    EXPECT_TRUE(handle);
    runner.Step(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(ToothTest, APreparedDelayedKillerWaitsDisabledThenKillsLikeAFreshOne) {
    // Prepared with the delay it is started with, prepared with another, and not prepared at all: all three
    // remove their object one second of game time after Init.
    struct Case {
        const char* name;
        bool prepare;
        float preparedDelay;
    };
    for (const Case& c :
         {Case{"prepared", true, 1.0f}, Case{"other delay", true, 5.0f}, Case{"fresh", false, 0}}) {
        SCOPED_TRACE(c.name);
        auto* piece = engine::GameObject::Create("Piece");
        engine::Ref<engine::GameObject> handle(piece);
        auto* killer = piece->AddComponent<DelayedKiller>();
        if (c.prepare) {
            // Taken before Prepare so the check measures the one transient this killer adds.
            const std::size_t expected = engine::Runtime::Current().ExpectedTransients();
            killer->Prepare(c.preparedDelay);
            EXPECT_FALSE(killer->Enabled());
            EXPECT_TRUE(killer->Prepared());
            EXPECT_EQ(engine::Runtime::Current().ExpectedTransients(), expected + 1);
            // Two seconds pass, twice the delay of the first case, so a countdown running while
            // disabled would show.
            runner.RunFrames(8, 0.25f);  // prepared, it waits for ever
            EXPECT_TRUE(handle);
            // Prepare left the component disabled, and Init is called only after it is enabled
            // again.
            killer->SetEnabled(true);
        }
        // The delay given here wins over the prepared one: "other delay" was prepared with 5 s and
        // still goes between 0.95 and 1.05 s.
        killer->Init(1.0f);
        EXPECT_FALSE(killer->Prepared());
        runner.RunFrames(3, 0.25f);
        runner.Step(0.2f);
        EXPECT_TRUE(handle);
        runner.Step(0.1f);
        EXPECT_FALSE(handle);
    }
    // Each prepared killer must have given back its count once used; the fresh one is not prepared
    // and has none to return.
    EXPECT_EQ(engine::Runtime::Current().ExpectedTransients(), 0u);
}

TEST_F(ToothTest, APreparedPieceThatIsDestroyedUnusedNoLongerCountsAsExpected) {
    auto* piece = engine::GameObject::Create("Piece");
    // Preparing announces one transient and one physics body in advance, and both counts belong to
    // the piece until it is used or destroyed.
    PrepareKnockOff(*piece, 1.0f);
    EXPECT_EQ(engine::Runtime::Current().ExpectedTransients(), 1u);
    EXPECT_EQ(engine::PhysicsWorld::Current().ExpectedBodies(), 1);
    engine::Destroy(piece);
    // The step lets the destruction take effect before the counts are read.
    runner.Step();
    EXPECT_EQ(engine::Runtime::Current().ExpectedTransients(), 0u);
    EXPECT_EQ(engine::PhysicsWorld::Current().ExpectedBodies(), 0);
}

}  // namespace
}  // namespace Molaris::testing
