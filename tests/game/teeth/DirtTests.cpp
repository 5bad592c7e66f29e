// Dirt: pieces blown off within the cleaner's radius, the automatic removal of the rest, the pieces' fate.

#include <ostream>
#include <string>
#include "tests/game/teeth/TeethFixture.h"

#include "engine/physics/Rigidbody.h"
#include "game/teeth/DelayedKiller.h"

namespace Molaris::testing {
namespace {

using engine::Vector3;

class DirtTest : public TeethTest {
protected:
    // A tooth with only its dirt kept; 4 × 3 pieces over the front face.
    Content::ToothParts CleanTooth(const Content::ToothOptions& options = {}) {
        auto parts = Build("Tooth", Vector3::Zero(), options);
        parts.tooth->Init({Action::Clean});
        return parts;
    }
    static int Remaining(const Content::ToothParts& parts) {
        int n = 0;
        for (const auto& child : Part(parts, "Dirt")->Children())
            n += child->Layer() == Content::DirtPartsLayerIndex;
        return n;
    }
    // Where the piece at column c, row r of the default grid sits, on its front.
    static Vector3 PieceFront(int column, int row) {
        return {-0.3f + 0.2f * static_cast<float>(column), -0.3f + 0.35f * static_cast<float>(row), -0.6f};
    }
};

TEST_F(DirtTest, CountsPiecesOnTheDirtLayerOnly) {
    auto parts = Build();
    // A child of "Dirt" on another layer is not a piece.
    engine::GameObject::Create("Sticker", Part(parts, "Dirt")->GetTransform());
    parts.tooth->Init({Action::Clean});
    EXPECT_EQ(parts.dirt->Count(), 12);
    EXPECT_TRUE(parts.tooth->HasProblem(Action::Clean));
}

TEST_F(DirtTest, RemovesPiecesWithinTheRadiusAndTheyFlyOffAndVanish) {
    config->cleanPercentAutocomplete = 0.5f;
    auto parts = CleanTooth();
    engine::GameObject* piece = Part(parts, "Dirt")->Children().front().get();
    engine::Ref<engine::GameObject> handle(piece);
    const Vector3 placeBefore = piece->GetTransform()->Position();

    parts.tooth->ApplyAction(Action::Clean, PieceFront(0, 0), 0.1f);
    EXPECT_EQ(Remaining(parts), 11);
    EXPECT_EQ(piece->Layer(), 0);
    EXPECT_EQ(piece->GetTransform()->Parent(), nullptr);
    EXPECT_LT((piece->GetTransform()->Position() - placeBefore).Magnitude(), 1e-5f);
    EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(piece->GetComponent<DelayedKiller>(), nullptr);

    runner.RunFrames(3, 0.25f);
    EXPECT_TRUE(handle);
    runner.RunFrames(2, 0.25f);
    EXPECT_FALSE(handle);
}

struct AutoCase {
    float fraction;
    // Pieces touched by one call (from the first column upwards), and what is left after it.
    int touched;
    int remaining;
};

// "Autocomplete50PercentTouched5Left7": the case in words, for its name and its listing.
std::string CaseName(const AutoCase& c) {
    return "Autocomplete" + std::to_string(static_cast<int>(c.fraction * 100.0f)) + "PercentTouched" +
           std::to_string(c.touched) + "Left" + std::to_string(c.remaining);
}
void PrintTo(const AutoCase& c, std::ostream* out) {
    *out << CaseName(c);
}

class DirtAutoRemovalTest : public DirtTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(DirtAutoRemovalTest, RestGoesOnceEnoughAreRemoved) {
    const AutoCase c = GetParam();
    config->cleanPercentAutocomplete = c.fraction;
    auto parts = CleanTooth();
    // Knock off `touched` pieces one by one, then check what the last call left.
    for (int i = 0; i < c.touched; ++i)
        parts.tooth->ApplyAction(Action::Clean, PieceFront(i % 4, i / 4), 0.1f);
    if (c.touched == 0) parts.tooth->ApplyAction(Action::Clean, {5, 5, 5}, 0.1f);
    EXPECT_EQ(Remaining(parts), c.remaining);
    EXPECT_EQ(parts.tooth->IsDone(Action::Clean), c.remaining == 0);
}

// 12 pieces: with fraction f the rest goes once (1 - f) × 12 ≥ remaining.
INSTANTIATE_TEST_SUITE_P(Fractions, DirtAutoRemovalTest,
                         ::testing::Values(AutoCase{0.0f, 0, 0},  // a touch that reaches nothing still checks
                                           AutoCase{0.5f, 5, 7},  // 6 ≥ 7 fails
                                           AutoCase{0.5f, 6, 0},  // 6 ≥ 6: the same call removes the rest
                                           AutoCase{0.75f, 8, 4},  // 3 ≥ 4 fails
                                           AutoCase{0.75f, 9, 0},  // 3 ≥ 3
                                           AutoCase{1.0f, 11, 1},  // only when none is left
                                           AutoCase{1.0f, 12, 0}),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(DirtTest, EmptyRootIsRepairedAndTheFirstTouchClearsOtherChildren) {
    Content::ToothOptions bare;
    bare.dirtColumns = 0;
    bare.dirtRows = 0;
    auto parts = Build("Tooth", Vector3::Zero(), bare);
    engine::GameObject* other = engine::GameObject::Create("Sticker", Part(parts, "Dirt")->GetTransform());
    parts.tooth->Init({Action::Clean, Action::Fill});
    EXPECT_EQ(parts.dirt->Count(), 0);
    EXPECT_FALSE(parts.tooth->HasProblem(Action::Clean));

    parts.dirt->ApplyAction(Action::Clean, {5, 5, 5}, 0.1f);
    EXPECT_EQ(other->GetTransform()->Parent(), nullptr);
}

TEST_F(DirtTest, HideDeactivatesTheRootAndHiddenPiecesAreNotFound) {
    config->cleanPercentAutocomplete = 0.5f;
    auto parts = CleanTooth();
    parts.dirt->Hide();
    EXPECT_FALSE(ActiveSelf(parts, "Dirt"));
    parts.dirt->ApplyAction(Action::Clean, PieceFront(0, 0), 0.1f);
    EXPECT_EQ(Remaining(parts), 12);
}

TEST_F(DirtTest, PiecesWaitWithADisabledKillerAndAnUnsimulatedBodyThatTheKnockOffSwitchesOn) {
    config->cleanPercentAutocomplete = 0.5f;
    auto parts = CleanTooth();
    engine::GameObject* piece = Part(parts, "Dirt")->Children().front().get();
    const auto count = [piece]<class T>() {
        int n = 0;
        for (const auto& c : piece->Components()) n += engine::ComponentCast<T>(c.get()) != nullptr;
        return n;
    };
    auto* waitingBody = piece->GetComponent<engine::Rigidbody>();
    auto* waitingKiller = piece->GetComponent<DelayedKiller>();
    ASSERT_NE(waitingBody, nullptr);
    ASSERT_NE(waitingKiller, nullptr);
    EXPECT_FALSE(waitingBody->Simulated());
    EXPECT_FALSE(waitingKiller->Enabled());
    const Vector3 place = piece->GetTransform()->Position();
    runner.RunFrames(10, 0.1f);
    EXPECT_EQ(piece->GetTransform()->Position(), place) << "a waiting piece does not fall";

    parts.tooth->ApplyAction(Action::Clean, PieceFront(0, 0), 0.1f);
    // The knock-off used what waited on the piece rather than adding more.
    EXPECT_EQ(count.operator()<engine::Rigidbody>(), 1);
    EXPECT_EQ(count.operator()<DelayedKiller>(), 1);
    EXPECT_TRUE(waitingBody->Simulated());
    EXPECT_TRUE(waitingKiller->IsActiveAndEnabled());
    EXPECT_FALSE(waitingKiller->Prepared());
    runner.RunFrames(2, 0.1f);
    EXPECT_NE(piece->GetTransform()->Position(), place) << "knocked off, it flies";
}

}  // namespace
}  // namespace Molaris::testing
