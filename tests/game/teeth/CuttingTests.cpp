// Cutting: contact times per piece, breaking off, events, automatic completion and the finished look.

#include "tests/game/teeth/TeethFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

// Smaller than half a piece's width (1/6 with 3 columns, 1/8 with 4), so a drill at a piece's
// centre stays clear of its neighbours in the row.
constexpr float kRadius = 0.1f;
// x = 0 is a piece's centre only for an odd number of columns, so the tests using this point build
// the default 3.
const Vector3 kHealthy{0.0f, -0.175f, -0.5f};
// Between the first two decayed pieces: reaches both.
const Vector3 kBetweenDecayed{-1.0f / 6.0f, 0.525f, -0.5f};

// Drives one tooth's Cutting part: Make builds it, Drill feeds it contact time frame by frame, and
// the event counters and the CutParts and StayParts maps show the outcome. A
// cutPercentAutocomplete of 1 holds the other decayed pieces until the last is drilled away; 0
// lets the first touch of a decayed piece take them all.
class CuttingTest : public TeethTest {
protected:
    void Make(int columns = 3) {
        Content::ToothOptions options;
        options.cutColumns = columns;
        parts = Build("Tooth", Vector3::Zero(), options);
        parts.tooth->Init({Action::Cutting});
        parts.cutting->onCutTargetPart().Add([this] { ++targetEvents; });
        parts.cutting->onCutWrongPart().Add([this] { ++wrongEvents; });
    }
    // The front of decayed piece i (top row).
    Vector3 Decayed(int i) const {
        // With 3 columns the centres lie at x = -1/3, 0 and 1/3; i = 1 gives -0.5 + 1.5 / 3 = 0.
        const float width = 1.0f / static_cast<float>(columns());
        return {-0.5f + width * (static_cast<float>(i) + 0.5f), 0.525f, -0.5f};
    }
    // Counts the three rows of healthy pieces, because Cut loses children as decayed ones break
    // off. Stay must still be whole here: 9 / 3 = 3, but 8 / 3 would truncate to 2.
    int columns() const { return static_cast<int>(Part(parts, "ToothToCut/Stay")->Children().size()) / 3; }
    // One frame of dt with the drill at the point.
    void Drill(float dt, Vector3 point) {
        // The step comes first, since the contact takes this frame's time off each piece reached;
        // the action itself is given no duration.
        runner.Step(dt);
        parts.cutting->ApplyAction(Action::Cutting, point, kRadius);
    }
    // Finds a piece by position: the centres lie at depth 0 and the drill points on the front,
    // hence the z of 0. Returns -1 when the map holds no piece there, as after it broke off.
    float TimeOf(const Cutting::PartTimes& times, Vector3 point) const {
        for (const auto& [id, entry] : times) {
            if ((entry.part->Position() - Vector3{point.x, point.y, 0.0f}).Magnitude() < 1e-4f)
                return entry.time;
        }
        return -1.0f;
    }

    Content::ToothParts parts;
    int targetEvents = 0;
    int wrongEvents = 0;
};

TEST_F(CuttingTest, SetUpTakesPiecesWithTheirTimes) {
    Make();
    EXPECT_EQ(parts.cutting->Count(), 3);
    EXPECT_EQ(parts.cutting->CutParts().size(), 3u);
    EXPECT_EQ(parts.cutting->StayParts().size(), 9u);
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->CutParts(), Decayed(1)), 0.5f);
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->StayParts(), kHealthy), 1.0f);
}

TEST_F(CuttingTest, PieceBreaksInTheFrameItsTimeReachesZero) {
    config->cutPercentAutocomplete = 1.0f;
    Make();
    engine::GameObject* piece = Part(parts, "ToothToCut/Cut")->Children()[1].get();
    // 0.125 + 0.25 + 0.125 uses up the piece's 0.5; all of these are exact in binary, so the time
    // lands on zero without rounding.
    Drill(0.125f, Decayed(1));
    Drill(0.25f, Decayed(1));
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->CutParts(), Decayed(1)), 0.125f);
    EXPECT_EQ(targetEvents, 0);
    Drill(0.125f, Decayed(1));
    EXPECT_EQ(parts.cutting->CutParts().size(), 2u);
    EXPECT_EQ(targetEvents, 1);
    EXPECT_EQ(piece->Layer(), 0);
    EXPECT_EQ(piece->GetTransform()->Parent(), nullptr);
}

TEST_F(CuttingTest, TwoPiecesInTheRadiusBothLoseTime) {
    config->cutPercentAutocomplete = 1.0f;
    Make();
    Drill(0.125f, kBetweenDecayed);
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->CutParts(), Decayed(0)), 0.375f);
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->CutParts(), Decayed(1)), 0.375f);
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->CutParts(), Decayed(2)), 0.5f);
}

// With fraction 0 the automatic check would pass at once (3 ≥ 3), so this shows that contact with
// healthy pieces alone does not trigger it. Four frames of 0.25 use up the healthy piece's time of
// 1.
TEST_F(CuttingTest, DrillingHealthyPiecesBreaksThemButNeverAutocompletes) {
    config->cutPercentAutocomplete = 0.0f;
    Make();
    Drill(0.25f, kHealthy);
    Drill(0.25f, kHealthy);
    Drill(0.25f, kHealthy);
    Drill(0.25f, kHealthy);
    EXPECT_EQ(wrongEvents, 1);
    EXPECT_EQ(parts.cutting->StayParts().size(), 8u);
    EXPECT_EQ(parts.cutting->CutParts().size(), 3u);
    EXPECT_TRUE(parts.tooth->HasProblem(Action::Cutting));
}

struct AutoCase {
    float fraction;
    int brokenByContact;  // decayed pieces drilled away one by one (of 4)
    int left;             // decayed pieces still attached afterwards
    int events;
};

class CuttingAutoTest : public CuttingTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(CuttingAutoTest, RestBreaksOffSilentlyOnceEnoughAreGone) {
    const AutoCase c = GetParam();
    config->cutPercentAutocomplete = c.fraction;
    Make(4);
    for (int i = 0; i < c.brokenByContact; ++i) {
        if (parts.cutting->CutParts().empty()) break;
        // Two contacts of 0.25 use up a decayed piece's 0.5; the second breaks it off and may take
        // the rest along, without events for those.
        Drill(0.25f, Decayed(i));
        Drill(0.25f, Decayed(i));
    }
    // Far too short to break the piece by contact, so all four go by the automatic rule and no
    // event is raised.
    if (c.brokenByContact == 0) Drill(0.01f, Decayed(0));
    EXPECT_EQ(static_cast<int>(parts.cutting->CutParts().size()), c.left);
    EXPECT_EQ(targetEvents, c.events);
    EXPECT_EQ(parts.tooth->IsDone(Action::Cutting), c.left == 0);
}

// 4 decayed pieces: the rest goes once (1 - f) × 4 ≥ the pieces left.
INSTANTIATE_TEST_SUITE_P(Fractions, CuttingAutoTest,
                         ::testing::Values(AutoCase{0.0f, 0, 0, 0},  // the first touch takes them all
                                           AutoCase{0.5f, 1, 3, 1},  // 2 ≥ 3 fails
                                           AutoCase{0.5f, 2, 0, 2},  // 2 ≥ 2
                                           AutoCase{1.0f, 3, 1, 3},  // none before the last
                                           AutoCase{1.0f, 4, 0, 4}));

// With fraction 0, a touch counted as a decayed piece would clear all three, so the unchanged
// count shows the stray was passed over.
TEST_F(CuttingTest, ColliderOnTheLayerThatIsNoPieceIsIgnored) {
    config->cutPercentAutocomplete = 0.0f;
    Make();
    engine::GameObject* stray =
        engine::GameObject::Create("Stray", Part(parts, "ToothToCut")->GetTransform());
    stray->SetLayer(Content::CuttingLayerIndex);
    stray->GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.6f});
    stray->AddComponent<engine::BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    Drill(0.25f, {0.0f, 0.0f, -0.6f});
    EXPECT_EQ(stray->GetTransform()->Parent(), Part(parts, "ToothToCut")->GetTransform());
    EXPECT_EQ(parts.cutting->CutParts().size(), 3u);
    EXPECT_EQ(targetEvents + wrongEvents, 0);
}

TEST_F(CuttingTest, StartMarksTheDecayedPieces) {
    Make();
    parts.tooth->OnStarted(Action::Cutting);
    for (const auto& child : Part(parts, "ToothToCut/Cut")->Children()) {
        EXPECT_EQ(child->GetComponent<engine::Renderer>()->SharedMaterial(), config->targetAreaMaterial);
    }
    for (const auto& child : Part(parts, "ToothToCut/Stay")->Children()) {
        EXPECT_NE(child->GetComponent<engine::Renderer>()->SharedMaterial(), config->targetAreaMaterial);
    }
}

TEST_F(CuttingTest, CompletionFreezesAndTheCutToothBecomesTheFinishedLook) {
    config->cutPercentAutocomplete = 0.0f;
    Make();
    Drill(0.25f, kHealthy);  // a healthy piece half drilled, then left
    // A Ref turns false once its object is destroyed, so it can still be asked after the step
    // below.
    engine::Ref<engine::GameObject> oldLook(Part(parts, "Result/Tooth"));
    engine::Transform* toothToCut = Part(parts, "ToothToCut")->GetTransform();
    const Vector3 place = toothToCut->Position();

    // Goes through the tooth, not straight to the cutting part as Drill does, so the tooth's own
    // completion runs too. One contact is enough: with fraction 0, 3 ≥ 3.
    parts.tooth->ApplyAction(Action::Cutting, Decayed(0), kRadius);
    EXPECT_TRUE(parts.cutting->IsCompleted());
    EXPECT_TRUE(parts.cutting->IsControlDisabled());
    EXPECT_EQ(toothToCut->Parent(), parts.tooth->resultContaier.Get());
    EXPECT_LT((toothToCut->Position() - place).Magnitude(), 1e-5f);
    // The tooth's own Hide() after completion leaves the moved tooth shown.
    EXPECT_TRUE(toothToCut->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ActiveSelf(parts, "Result"));
    runner.Step(0.01f);
    EXPECT_FALSE(oldLook);

    // Frozen: nothing is drilled any more, the healthy pieces keep their times, a second completion is
    // harmless.
    parts.cutting->ApplyAction(Action::Cutting, kHealthy, kRadius);
    // 1 - 0.25 from the drilling before completion; the later contact took nothing.
    EXPECT_FLOAT_EQ(TimeOf(parts.cutting->StayParts(), kHealthy), 0.75f);
    EXPECT_EQ(parts.cutting->StayParts().size(), 9u);
    parts.tooth->OnCompleted(Action::Cutting);
    EXPECT_EQ(toothToCut->Parent(), parts.tooth->resultContaier.Get());
}

}  // namespace
}  // namespace Molaris::testing
