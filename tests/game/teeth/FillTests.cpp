// Fill: progress is time on the hole, the clip "fill" is scrubbed to it, repaired at FillTime.

#include "tests/game/teeth/TeethFixture.h"

#include "engine/animation/Animation.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

const Vector3 kOnHole{0.0f, 0.2f, -0.5f};
const Vector3 kBesideHole{0.35f, 0.2f, -0.5f};  // outside the hole's box in x
const Vector3 kBelowHole{0.0f, -0.3f, -0.5f};   // outside in y

class FillTest : public TeethTest {
protected:
    void SetUp() override {
        TeethTest::SetUp();
        parts = Build();
        parts.tooth->Init({Action::Fill});
        clip = Part(parts, "ToothWithHole/Hole")->GetComponent<engine::Animation>();
    }
    // One frame of dt, then the filler held at the point.
    void Hold(float dt, Vector3 point) {
        runner.Step(dt);
        parts.tooth->ApplyAction(Action::Fill, point, 0.2f);
    }
    engine::AnimationState* State() const { return clip->GetState("fill"); }

    Content::ToothParts parts;
    engine::Animation* clip = nullptr;
};

TEST_F(FillTest, TimeOnTheHoleInSeveralTouchesRepairsItTimeOffItDoesNot) {
    Hold(0.25f, kOnHole);
    Hold(0.25f, kBesideHole);
    Hold(0.25f, kBelowHole);
    Hold(0.25f, kOnHole);
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.5f);
    EXPECT_TRUE(parts.tooth->HasProblem(Action::Fill));
    Hold(0.25f, kOnHole);
    Hold(0.25f, kOnHole);
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 1.0f);
    EXPECT_FALSE(parts.tooth->HasProblem(Action::Fill));
    EXPECT_TRUE(parts.tooth->Completed());
}

TEST_F(FillTest, ScrubsTheClipToTheFilledFractionAndHoldsIt) {
    config->fillTime = 2.0f;
    Hold(0.25f, kOnHole);
    Hold(0.25f, kOnHole);
    ASSERT_NE(State(), nullptr);
    EXPECT_FLOAT_EQ(State()->Time(), 0.25f);
    EXPECT_FLOAT_EQ(State()->Speed(), 0.0f);
    EXPECT_TRUE(clip->IsPlaying("fill"));
    // The clip does not move on by itself.
    runner.RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(State()->Time(), 0.25f);
    // The filling has grown to a quarter.
    EXPECT_NEAR(Part(parts, "ToothWithHole/Hole/Filling")->GetTransform()->LocalScale().y, 0.25f, 1e-4f);
}

TEST_F(FillTest, OffTheHoleStopsTheClipAndKeepsTheProgress) {
    Hold(0.25f, kOnHole);
    Hold(0.25f, kBesideHole);
    EXPECT_FALSE(clip->IsPlaying("fill"));
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.25f);
}

TEST_F(FillTest, DepthDoesNotMatter) {
    Hold(0.25f, {0.0f, 0.2f, 40.0f});
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.25f);
}

TEST_F(FillTest, LastFrameOvershootsAndLaterCallsTouchNothing) {
    config->fillTime = 0.6f;
    // Straight to the problem, so the tooth does not complete (and hide) it.
    for (int i = 0; i < 3; ++i) {
        runner.Step(0.25f);
        parts.fill->ApplyAction(Action::Fill, kOnHole, 0.2f);
    }
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.75f);
    EXPECT_FLOAT_EQ(State()->Time(), 0.75f / 0.6f);
    // Repaired: even a point off the hole no longer stops the clip or adds progress.
    parts.fill->ApplyAction(Action::Fill, kBesideHole, 0.2f);
    EXPECT_TRUE(clip->IsPlaying("fill"));
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.75f);
}

TEST_F(FillTest, ZeroFillTimeIsRepairedFromTheStartWithoutTouchingTheClip) {
    config->fillTime = 0.0f;
    EXPECT_FALSE(parts.tooth->HasProblem(Action::Fill));
    Hold(0.25f, kOnHole);
    EXPECT_FLOAT_EQ(parts.fill->FillingProgress(), 0.0f);
    EXPECT_FALSE(clip->IsPlaying("fill"));
}

TEST_F(FillTest, ShowAndHideSwitchTheToothWithTheHole) {
    parts.fill->Hide();
    EXPECT_FALSE(ActiveSelf(parts, "ToothWithHole"));
    parts.fill->Show();
    EXPECT_TRUE(ActiveSelf(parts, "ToothWithHole"));
}

}  // namespace
}  // namespace Molaris::testing
