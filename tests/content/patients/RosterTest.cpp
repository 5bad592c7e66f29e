// The shipped roster: every entry loads as a patient template with a complete look, and the roster is varied.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/head/HairMeshes.h"
#include "content/meshes/MeshCache.h"
#include "content/patients/PatientBuilder.h"
#include "content/patients/Roster.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "screens/face/FullBody.h"

namespace Molaris::Content {
namespace {

// Patients are registered before each test, since the roster names its entries by path and loading
// it has to find them.
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterPatients(); }
    engine::HeadlessRunner runner;
};

TEST_F(RosterTest, EveryEntryIsAPatientWithAFullLookAndTheRosterIsVaried) {
    const auto roster = LoadRoster();
    ASSERT_NE(roster, nullptr);
    ASSERT_GE(roster->All().size(), 6u);
    int male = 0, female = 0, bearded = 0, moustached = 0, cleanShaven = 0;
    std::set<std::string> names;
    for (const auto& prefab : roster->All()) {
        ASSERT_NE(prefab, nullptr);
        // Names go into a set, which drops repeats, so its size equals the roster's only if no
        // name occurs twice.
        names.insert(prefab->Root()->Name());
        // Read the look from a seated copy, as the menu does.
        engine::GameObject* figure = engine::Instantiate(*prefab->Root());
        auto* body = figure->GetComponent<Leveling::FullBody>();
        ASSERT_NE(body, nullptr) << prefab->Root()->Name();
        EXPECT_NE(body->Skin(), nullptr);
        EXPECT_NE(body->Hair(), nullptr);
        EXPECT_NE(body->Lips(), nullptr);
        EXPECT_NE(figure->GetComponentInChildren<engine::Animator>(true), nullptr);
        (body->IsMale() ? male : female)++;
        // A figure with both pieces counts as bearded and as moustached, and one with neither as
        // clean shaven. Women are included in that last count, as the check below allows them
        // neither piece.
        if (body->BeardMesh()) ++bearded;
        if (body->MoustacheMesh()) ++moustached;
        if (!body->BeardMesh() && !body->MoustacheMesh()) ++cleanShaven;
        EXPECT_TRUE(body->IsMale() || (!body->BeardMesh() && !body->MoustacheMesh()));
    }
    EXPECT_EQ(names.size(), roster->All().size()) << "each patient once";
    EXPECT_GE(male, 2);
    EXPECT_GE(female, 2);
    EXPECT_GE(bearded, 1);
    EXPECT_GE(moustached, 1);
    EXPECT_GE(cleanShaven, 2);
}

TEST_F(RosterTest, TheHairPiecesAreBuiltOnceAndSharedByTheLooksAndTheLevelHead) {
    // The build counter may already stand above zero from earlier work in the same process, so
    // only the difference is judged. For the same reason the limit is "at most 2": if both pieces
    // were cached before, the difference is 0.
    const int before = CachedMeshBuilds();
    // Asking twice shows that pieces are shared between separate lists as well as between the
    // looks of one list. Both lists stay alive to the end, which keeps the raw pointers collected
    // below valid.
    const std::vector<PatientLook> first = RosterLooks();
    const std::vector<PatientLook> second = RosterLooks();
    std::set<const engine::Mesh*> beards, moustaches;
    for (const auto* looks : {&first, &second}) {
        for (const PatientLook& look : *looks) {
            if (look.beard) beards.insert(look.beard.get());
            if (look.moustache) moustaches.insert(look.moustache.get());
        }
    }
    // The sets compare addresses, so a size of one means a single mesh object and not merely equal
    // shapes. It also proves that there is at least one, which the dereferences below need.
    EXPECT_EQ(beards.size(), 1u) << "one beard for every bearded look";
    EXPECT_EQ(moustaches.size(), 1u);
    EXPECT_LE(CachedMeshBuilds() - before, 2) << "at most the two pieces, once";
    EXPECT_EQ(*beards.begin(), SharedBeardMesh().get()) << "the level head's own";
    EXPECT_EQ(*moustaches.begin(), SharedMoustacheMesh().get());
    EXPECT_GT((*beards.begin())->VertexCount(), 0);
    EXPECT_NE(CachedMesh("test/other", [] { return std::make_shared<engine::Mesh>(); }).get(),
              SharedBeardMesh().get())
        << "another key builds its own";
    EXPECT_EQ(MeshKey("ring", {0.1f, 2.0f}), MeshKey("ring", {0.1f, 2.0f}));
    // The key must keep the full precision of its numbers. Written with six significant digits,
    // 2.0 and 2.000001 would both become "2", and two different meshes would share one cache
    // entry.
    EXPECT_NE(MeshKey("ring", {0.1f, 2.0f}), MeshKey("ring", {0.1f, 2.000001f}));
}

// A clip reaches the parts it moves by their path below the figure's root, so renaming or moving a
// body part can break it.
TEST_F(RosterTest, BodyAnimationsReachTheFiguresParts) {
    const auto roster = LoadRoster();
    ASSERT_NE(roster, nullptr);
    engine::GameObject* figure = engine::Instantiate(*roster->All()[0]->Root());
    for (const auto& list : {SadBodyControllers(), HappyBodyControllers()}) {
        ASSERT_FALSE(list.empty());
        for (const auto& controller : list) {
            for (const auto& clip : controller->AnimationClips()) {
                for (const auto& binding : clip->Bindings()) {
                    // An empty path stands for the figure itself and needs no lookup. Any other
                    // must lead to an existing part, and a failure names the clip and the path.
                    EXPECT_TRUE(binding.path.empty() || figure->GetTransform()->Find(binding.path) != nullptr)
                        << clip->Name() << ": " << binding.path;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Molaris::Content
