// The tooth builder: every structure the tooth and its problems look up, and a copy that works like the
// original.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/tooth/ToothBuilder.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/configuration/Config.h"
#include "game/teeth/Cutting.h"
#include "game/teeth/Dirt.h"
#include "game/teeth/Fill.h"
#include "game/teeth/Pull.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothPullingStataeMachine.h"

namespace Molaris::Content {
namespace {

using engine::GameObject;
using engine::LayerMask;

// Each test gets a fresh fixture: the runner member is constructed before SetUp and destroyed
// after TearDown, so the engine exists for as long as the configuration is installed and teeth are
// being built.
class ToothBuilderTest : public ::testing::Test {
protected:
    // The configuration is one global instance, so it is replaced before a test builds a tooth.
    // Only fillTime is set; the other values keep their defaults.
    void SetUp() override {
        auto config = std::make_shared<Configuration::Config>();
        config->fillTime = 1.0f;
        Configuration::Config::SetInstance(config);
    }
    // Clears the global instance so that a later test cannot pick up this fixture's settings.
    void TearDown() override { Configuration::Config::SetInstance(nullptr); }

    // Resolves a slash-separated path from the tooth's root, so "Result/Tooth" is the child
    // "Tooth" of "Result". It returns null when nothing matches, so a caller that dereferences the
    // result directly crashes on a missing part instead of reporting a failed check.
    static GameObject* Find(const ToothParts& parts, const std::string& path) {
        engine::Transform* t = parts.root->GetTransform()->Find(path);
        return t ? t->GetGameObject() : nullptr;
    }

    engine::HeadlessRunner runner;
};

TEST_F(ToothBuilderTest, NamesTheGameLayers) {
    // The names are registered first, because the lookups below go from name to index.
    RegisterLayers();
    EXPECT_EQ(LayerMask::NameToLayer("Tooth"), ToothLayerIndex);
    EXPECT_EQ(LayerMask::NameToLayer("TargetArea"), TargetAreaLayerIndex);
    EXPECT_EQ(LayerMask::NameToLayer("DirtParts"), DirtPartsLayerIndex);
    EXPECT_EQ(LayerMask::NameToLayer("Cutting"), CuttingLayerIndex);
}

TEST_F(ToothBuilderTest, CarriesTheToothTheFourProblemsAndTheirChildren) {
    auto parts = BuildTooth("Tooth3", nullptr, {1, 2, 3});
    EXPECT_EQ(parts.root->Name(), "Tooth3");
    // Layer, collider and Tooth component have to sit on the same object: the play test casts its
    // tool rays against the "Tooth" layer and then asks the object of the collider it hit for its
    // Tooth.
    EXPECT_EQ(parts.root->Layer(), ToothLayerIndex);
    EXPECT_NE(parts.root->GetComponent<engine::Collider>(), nullptr);
    EXPECT_EQ(parts.root->GetComponent<Tooth>(), parts.tooth);
    // The query goes by the base type, so it counts each derived problem on the root. A missing or
    // doubled problem both break the four.
    EXPECT_EQ(parts.root->GetComponents<ToothProblem>().size(), 4u);

    // Result container: inactive, holding "Tooth".
    ASSERT_NE(parts.tooth->resultContaier, nullptr);
    EXPECT_FALSE(parts.tooth->resultContaier->GetGameObject()->ActiveSelf());
    EXPECT_NE(Find(parts, "Result/Tooth")->GetComponent<engine::MeshRenderer>(), nullptr);
    ASSERT_NE(parts.tooth->completeFx, nullptr);
    EXPECT_FALSE(parts.tooth->completeFx->IsPlaying());

    // Dirt pieces: direct children of "Dirt" with colliders on "DirtParts".
    ASSERT_NE(Find(parts, "Dirt"), nullptr);
    // The same twelve that Dirt reports as its count after Init in the copy test below.
    EXPECT_EQ(Find(parts, "Dirt")->Children().size(), 12u);
    for (const auto& piece : Find(parts, "Dirt")->Children()) {
        EXPECT_EQ(piece->Layer(), DirtPartsLayerIndex);
        EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr);
    }
    // The cleaner's ray in the play test is masked to this layer, so on another layer cleaning
    // would never find a hit.
    EXPECT_EQ(Find(parts, "TargetArea")->Layer(), TargetAreaLayerIndex);

    // The hole: a collider on "ToothWithHole" and the clip "fill" spanning one second on "Hole".
    EXPECT_NE(Find(parts, "ToothWithHole")->GetComponent<engine::Collider>(), nullptr);
    auto* fill = Find(parts, "ToothWithHole/Hole")->GetComponent<engine::Animation>();
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(fill->GetClip("fill"), nullptr);
    EXPECT_FLOAT_EQ(fill->GetClip("fill")->Length(), 1.0f);

    // The tooth to cut: pieces under "Cut" (with renderers) and "Stay", all on "Cutting".
    for (const char* root : {"ToothToCut/Cut", "ToothToCut/Stay"}) {
        ASSERT_NE(Find(parts, root), nullptr) << root;
        // An empty group would pass the loop below without checking anything, so emptiness is
        // ruled out first.
        EXPECT_FALSE(Find(parts, root)->Children().empty());
        for (const auto& piece : Find(parts, root)->Children()) {
            EXPECT_EQ(piece->Layer(), CuttingLayerIndex);
            EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr);
            EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr);
        }
    }

    // The pulling rig.
    EXPECT_NE(Find(parts, "ToothToRemove")->GetComponent<engine::Animator>(), nullptr);
    EXPECT_NE(Find(parts, "ToothToRemove/Good")->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(Find(parts, "ToothToRemove/ForcepsContainer"), nullptr);
}

TEST_F(ToothBuilderTest, TeethShareTheirMeshesAndAToothEditingItsMeshEditsOnlyItsOwnCopy) {
    ToothParts first = BuildTooth("First", nullptr, {-1, 0, 0});
    ToothParts second = BuildTooth("Second", nullptr, {1, 0, 0});
    auto filter = [](const ToothParts& parts, const std::string& path) {
        return parts.root->GetTransform()->Find(path)->GetGameObject()->GetComponent<engine::MeshFilter>();
    };
    // Sharing is tested by comparing mesh addresses, not contents: two equal but separate meshes
    // would fail.
    for (const char* path :
         {"Result/Tooth", "Dirt/DirtPiece", "ToothToRemove/Bad", "ToothToCut/Cut/Decayed"}) {
        // Two missing meshes would compare equal, so null is excluded before the comparison.
        ASSERT_NE(filter(first, path)->SharedMesh(), nullptr) << path;
        EXPECT_EQ(filter(first, path)->SharedMesh(), filter(second, path)->SharedMesh()) << path;
    }
    // Sharing also holds inside one tooth: the result and the good tooth of the pulling rig use a
    // single mesh.
    EXPECT_EQ(filter(first, "Result/Tooth")->SharedMesh(), filter(first, "ToothToRemove/Good")->SharedMesh());

    engine::MeshFilter* edited = filter(first, "Result/Tooth");
    // Holds the shared mesh itself, since after the edit the filter may no longer lead to it.
    const std::shared_ptr<engine::Mesh> shared = edited->SharedMesh();
    const std::size_t vertices = shared->Vertices().size();
    // GetMesh must give this filter a private copy before the vertices are emptied. Handing out
    // the shared mesh would drop the counts checked below to zero, for the second tooth as well.
    edited->GetMesh()->SetVertices({});
    EXPECT_EQ(shared->Vertices().size(), vertices);
    EXPECT_EQ(filter(second, "Result/Tooth")->SharedMesh()->Vertices().size(), vertices);
}

TEST_F(ToothBuilderTest, PullingControllerHasTheStatesTriggerAndWatcher) {
    auto controller = PullingController();
    for (const char* name : {"Pulling", "Swapping", "Returning", "Inserting", "Finish"}) {
        EXPECT_NE(controller->FindState(name), nullptr) << name;
    }
    ASSERT_EQ(controller->Parameters().size(), 1u);
    EXPECT_EQ(controller->Parameters()[0].name, "startPull");
    EXPECT_EQ(controller->Parameters()[0].type, engine::AnimatorControllerParameterType::Trigger);
    ASSERT_EQ(controller->Behaviours().size(), 1u);
    // ElementsAre checks the order too, and fails if "Swapping" or "Finish" were also watched.
    EXPECT_THAT(controller->Behaviours()[0].states,
                ::testing::ElementsAre("Pulling", "Returning", "Inserting"));

    // Left alone at normal speed the rig runs from the trigger to the end in order.
    auto parts = BuildTooth("Tooth", nullptr, {});
    auto* animator = Find(parts, "ToothToRemove")->GetComponent<engine::Animator>();
    ASSERT_NE(animator->GetBehaviour<ToothPullingStataeMachine>(), nullptr);
    std::vector<std::string> seen;
    // Adds a state only when it differs from the last one noted, so samples of Idle, Pulling,
    // Pulling, Swapping give three entries. Going back to an earlier state would add it again and
    // fail the final comparison.
    auto record = [&] {
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {"Idle", "Pulling", "Swapping", "Returning", "Inserting", "Finish"}) {
            if (info.IsName(name) && (seen.empty() || seen.back() != name)) seen.push_back(name);
        }
    };
    // One step before the trigger lets the starting state be recorded.
    runner.Step(0.1f);
    record();
    animator->SetTrigger("startPull");
    // Thirty steps of 0.25 cover 7.5 seconds. States are sampled once per step, so one that began
    // and ended between two samples would be missing from the list.
    for (int i = 0; i < 30; ++i) {
        runner.Step(0.25f);
        record();
    }
    EXPECT_THAT(seen,
                ::testing::ElementsAre("Idle", "Pulling", "Swapping", "Returning", "Inserting", "Finish"));
}

TEST_F(ToothBuilderTest, ACopyPointsAtItsOwnPartsAndWorks) {
    auto parts = BuildTooth("Template", nullptr, {});
    GameObject* copy = engine::Instantiate(*parts.root);
    copy->GetTransform()->SetPosition({5, 0, 0});
    auto* tooth = copy->GetComponent<Tooth>();
    ASSERT_NE(tooth, nullptr);
    // The template's references must be redirected to the copy's own children; otherwise treating
    // the copy would switch on the template's result.
    EXPECT_EQ(tooth->resultContaier.Get(), copy->GetTransform()->Find("Result"));
    EXPECT_EQ(tooth->completeFx->GetGameObject(), copy->GetTransform()->Find("CompleteFx")->GetGameObject());

    tooth->Init({Action::Clean});
    // Dirt has to count the pieces of the copy, although Init was never called on the template.
    EXPECT_EQ(copy->GetComponent<Dirt>()->Count(), 12);
    EXPECT_TRUE(copy->GetTransform()->Find("Result")->GetGameObject()->ActiveSelf());
    // The original is untouched.
    EXPECT_FALSE(parts.tooth->resultContaier->GetGameObject()->ActiveSelf());
    EXPECT_EQ(parts.root->GetComponents<ToothProblem>().size(), 4u);
}

}  // namespace
}  // namespace Molaris::Content

namespace Molaris::Content {
namespace {

// A finished tooth shows how it was treated: the drill's leftover with its filling cap, or the filled crown;
// a cleaned tooth shows no filling at all.
TEST_F(ToothBuilderTest, AFinishedToothShowsTheRestorationOfItsTreatment) {
    // The filling column matters only where cap is false, as the check below looks at one or the
    // other.
    struct Case {
        std::vector<Action> actions;
        bool cap;
        bool filling;
    };
    const std::vector<Case> cases = {
        {{Action::Cutting}, true, false},
        {{Action::Cutting, Action::Fill}, true, false},
        {{Action::Fill}, false, true},
        {{Action::Clean}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "first action " << static_cast<int>(c.actions.front()));
        ToothParts parts = BuildTooth("Tooth", nullptr, {});
        // Both parts are looked up before the treatment, because finishing a drilled tooth moves
        // "ToothToCut" under "Result" and the path from the root would no longer lead to the cap.
        GameObject* cap = Find(parts, "ToothToCut/Cap");
        GameObject* filling = Find(parts, "Result/Restoration");
        parts.tooth->Init(c.actions);
        // Each action is started and completed in the order listed, with no tool applied, so only
        // these notifications decide the final look.
        for (Action action : c.actions) {
            parts.tooth->OnStarted(action);
            parts.tooth->OnCompleted(action);
        }
        ASSERT_TRUE(Find(parts, "Result")->ActiveSelf());
        EXPECT_EQ(cap->ActiveInHierarchy(), c.cap);
        // The drill's work replaces the result's own tooth, filling and all.
        if (c.cap) {
            // Two levels up from the cap: its parent is "ToothToCut", whose parent must now be
            // "Result".
            EXPECT_EQ(cap->GetTransform()->Parent()->Parent(), Find(parts, "Result")->GetTransform());
        } else {
            EXPECT_EQ(filling->ActiveInHierarchy(), c.filling);
        }
        // No frame runs inside the loop, so the tooth is destroyed at once and the next case does
        // not build on top of it.
        engine::DestroyImmediate(parts.root);
    }
}

}  // namespace
}  // namespace Molaris::Content
