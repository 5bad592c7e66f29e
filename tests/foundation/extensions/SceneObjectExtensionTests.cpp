// Hierarchy searches, layers, immediate drawing, transforms, materials and effects on a small fixture tree:
//
//   Robot (Marker)
//   ├── Arm            (inactive when a test says so)
//   │   └── Tip (Marker)
//   └── Leg (Marker)

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Prefab.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/extensions/EngineClassesExtension.h"
#include "foundation/extensions/MaterialExtension.h"
#include "foundation/extensions/ObjectExtension.h"
#include "foundation/extensions/SceneObjectAnimationExtension.h"
#include "foundation/extensions/SceneObjectExtension.h"
#include "foundation/extensions/TransformExtension.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;

// Carries a text, so a test can tell from a search result which object it was found on.
class Marker : public engine::Behaviour {
public:
    std::string tag;
};

// Builds the tree drawn above afresh for each test. Arm has no Marker, so searches have to pass
// through it to get from Robot to Tip or back. The raw pointers own nothing: once a test has
// destroyed an object, its pointer must not be used again.
class SceneObjectExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        robot = GameObject::Create("Robot");
        arm = GameObject::Create("Arm", robot->GetTransform());
        tip = GameObject::Create("Tip", arm->GetTransform());
        leg = GameObject::Create("Leg", robot->GetTransform());
        Mark(robot, "robot");
        Mark(tip, "tip");
        Mark(leg, "leg");
    }
    static Marker* Mark(GameObject* go, std::string tag) {
        auto* marker = go->AddComponent<Marker>();
        marker->tag = std::move(tag);
        return marker;
    }
    // Keeps the order in which the markers were found, so the tests can check the search order
    // too.
    static std::vector<std::string> Tags(const std::vector<Marker*>& markers) {
        std::vector<std::string> tags;
        for (auto* m : markers) tags.push_back(m->tag);
        return tags;
    }

    // As a member, the runner is constructed before SetUp creates the first object and lives until
    // after TearDown.
    engine::HeadlessRunner runner;
    GameObject* robot = nullptr;
    GameObject* arm = nullptr;
    GameObject* tip = nullptr;
    GameObject* leg = nullptr;
};

TEST_F(SceneObjectExtensionTest, SearchesGoDepthFirstAndIncludeInactiveParts) {
    // Switching Arm off makes Tip inactive in the hierarchy as well, yet the searches below must
    // still find Tip's marker.
    arm->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(robot)->tag, "robot");
    // The object itself is looked at first. Arm has no marker, so the search goes on to its child.
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(arm)->tag, "tip");
    EXPECT_EQ(SceneObjectExtension::FindComponentInChildren<Marker>(nullptr), nullptr);
    std::vector<Marker*> found;
    SceneObjectExtension::FindComponentsInChildren(robot, found);
    // Depth first puts Tip, a grandchild, ahead of Leg, a direct child of Robot.
    EXPECT_THAT(Tags(found), ElementsAre("robot", "tip", "leg"));
    // Upwards, too, the object itself comes first: Tip finds its own marker, while Arm has none
    // and gets Robot's.
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(tip)->tag, "tip");
    EXPECT_EQ(SceneObjectExtension::FindComponentInParent<Marker>(arm)->tag, "robot");
}

TEST_F(SceneObjectExtensionTest, OnlyInParentSkipsTheObjectAndInactiveAncestors) {
    // Tip's own marker is passed over and Arm has none, so the search ends at Robot. Once Arm is
    // marked below, it is the nearer ancestor and wins.
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(tip)->tag, "robot");
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(robot), nullptr);
    Mark(arm, "arm");
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent<Marker>(tip)->tag, "arm");
    // By run-time type: a mesh renderer counts as a renderer.
    robot->AddComponent<engine::MeshRenderer>();
    const auto rendererType = engine::ComponentType::Of<engine::Renderer>();
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent(tip, rendererType),
              robot->GetComponent<engine::Renderer>());
    // Robot is the only ancestor with a renderer, so with Robot switched off nothing is left to
    // find.
    robot->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::GetComponentOnlyInParent(tip, rendererType), nullptr);
}

TEST_F(SceneObjectExtensionTest, RequiredComponentsAreFoundOrAddedOnceAndKept) {
    // The slot is a cache held by the caller, and the call fills it with the component it found.
    engine::Ref<Marker> slot;
    Marker* first = SceneObjectExtension::GetRequiredComponent(*leg, slot);
    EXPECT_EQ(first->tag, "leg");
    EXPECT_EQ(slot.Get(), first);
    engine::Ref<engine::MeshRenderer> renderer;
    // Leg has no MeshRenderer yet, so this call adds one and stores it in the slot. The repeated
    // call must return the same pointer, and the count of 1 shows that no second component was
    // added.
    auto* added = SceneObjectExtension::GetRequiredComponent(*leg, renderer);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(SceneObjectExtension::GetRequiredComponent(*leg, renderer), added);
    EXPECT_EQ(leg->GetComponents<engine::MeshRenderer>().size(), 1u);
}

TEST_F(SceneObjectExtensionTest, LayersAndSortingLayersReachEveryDescendant) {
    SceneObjectExtension::SetLayerRecursively(robot, 7);
    for (GameObject* go : {robot, arm, tip, leg}) EXPECT_EQ(go->Layer(), 7) << go->Name();
    SceneObjectExtension::SetLayerRecursively(nullptr, 3);

    auto* tipRenderer = tip->AddComponent<engine::MeshRenderer>();
    tipRenderer->SetSortingOrder(4);
    auto* canvas = leg->AddComponent<engine::Canvas>();
    // The renderer sits on a grandchild and the canvas on another branch; both kinds of component
    // must be reached from Robot.
    SceneObjectExtension::SetSortingLayerRecursively(robot, 2);
    EXPECT_EQ(tipRenderer->SortingLayerID(), 2);
    EXPECT_EQ(tipRenderer->SortingOrder(), 4);  // no order given: unchanged
    EXPECT_EQ(canvas->SortingLayerID(), 2);
    SceneObjectExtension::SetSortingLayerRecursively(robot, 5, 9);
    EXPECT_EQ(tipRenderer->SortingOrder(), 9);
    EXPECT_EQ(canvas->SortingOrder(), 9);
}

// Records each draw with the shader the material had at that moment; can fail on a chosen draw.
class RecordingBackend : public engine::GraphicsBackend {
public:
    std::vector<std::string> draws;
    std::vector<float> xs;
    // Index of the draw that throws, counted from 0 over the draws recorded so far. The default -1
    // matches none.
    int failOnDraw = -1;
    // The name is copied in SetPass because the material has its own shader back by the time the
    // test looks at it. DrawMeshNow uses the latest copy, so SetPass must come before the draw it
    // belongs to.
    std::string shaderAtPass;
    bool SetPass(const engine::Material& material, int) override {
        shaderAtPass = material.ShaderName();
        return true;
    }
    void DrawMeshNow(const engine::Mesh& mesh, const engine::Matrix4x4& matrix, int subMesh) override {
        // Throws before anything is recorded, so the failed draw does not appear in draws.
        if (static_cast<int>(draws.size()) == failOnDraw) throw std::runtime_error("device lost");
        draws.push_back(mesh.Name() + "#" + std::to_string(subMesh) + " " + shaderAtPass);
        xs.push_back(matrix.GetPosition().x);
    }
};

// Gives two parts of the tree something to draw: Tip gets a filtered mesh with three material
// slots, the middle one empty, and Leg a skinned mesh with one slot. A recording backend takes the
// place of real drawing. The red material is shared by both parts, so it is drawn with more than
// once in a single Render.
class RenderTest : public SceneObjectExtensionTest {
protected:
    void SetUp() override {
        SceneObjectExtensionTest::SetUp();
        engine::Graphics::SetBackend(backend);
        // Positions are in world space and moving a parent moves its children, so Robot is placed
        // before Tip and Leg. Tip ends up 2 to the right of Robot and Leg 2 below it.
        robot->GetTransform()->SetPosition({1, 0, 0});
        tip->GetTransform()->SetPosition({3, 0, 0});
        leg->GetTransform()->SetPosition({1, -2, 0});

        auto body = engine::Primitives::Cube();
        body->SetName("body");
        tip->AddComponent<engine::MeshFilter>(body);
        tip->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({red, nullptr, blue});

        auto skin = engine::Primitives::Cube();
        skin->SetName("skin");
        auto* skinned = leg->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetSharedMesh(skin);
        skinned->SetSharedMaterials({red});
    }
    void TearDown() override {
        // Graphics keeps the backend it was given, so it is reset here to stop later tests from
        // drawing into this recorder.
        engine::Graphics::SetBackend(nullptr);
        // The replacement shader is static and would otherwise carry over into the next test.
        SceneObjectExtension::replaceShader = nullptr;
    }
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>("Unlit/Red");
    std::shared_ptr<engine::Material> blue = std::make_shared<engine::Material>("Unlit/Blue");
};

TEST_F(RenderTest, DrawsSkinnedThenFilteredMeshesAtTheGivenPlaceWithEachMaterial) {
    SceneObjectExtension::Render(*robot, {10, 0, 0}, engine::Quaternion::Identity());
    // Empty material slots are skipped; each part keeps its offset from the object.
    EXPECT_THAT(backend->draws, ElementsAre("skin#0 Unlit/Red", "body#0 Unlit/Red", "body#2 Unlit/Blue"));
    // Robot stands at x = 1 and is drawn at x = 10, a shift of 9, which takes Leg from 1 to 10 and
    // Tip from 3 to 12. Tip appears twice, once for each filled slot.
    EXPECT_THAT(backend->xs, ElementsAre(10.0f, 12.0f, 12.0f));
    // This list is static, so anything left in it would outlast the call.
    EXPECT_TRUE(SceneObjectExtension::mfList.empty());
}

TEST_F(RenderTest, AReplacementShaderIsUsedForTheDrawAndTheOwnShaderComesBack) {
    SceneObjectExtension::replaceShader = engine::Shader::Find("Hidden/Outline");
    SceneObjectExtension::Render(*robot, {0, 0, 0}, engine::Quaternion::Identity(), {2, 2, 2});
    // The recorder sees the replacement at each draw while both materials end with their own
    // shader, so the swap has to surround the drawing and be undone afterwards.
    EXPECT_THAT(backend->draws,
                ElementsAre("skin#0 Hidden/Outline", "body#0 Hidden/Outline", "body#2 Hidden/Outline"));
    EXPECT_EQ(red->ShaderName(), "Unlit/Red");
    EXPECT_EQ(blue->ShaderName(), "Unlit/Blue");
}

TEST_F(RenderTest, TheOwnShaderComesBackWhenDrawingThrows) {
    SceneObjectExtension::replaceShader = engine::Shader::Find("Hidden/Outline");
    // Draws 0 and 1 use red and succeed; draw 2 throws while blue still has the replacement. The
    // own shader must therefore be put back on the way out of an exception as well as after a
    // normal return.
    backend->failOnDraw = 2;  // the blue sub-mesh
    EXPECT_THROW(SceneObjectExtension::Render(*robot, {0, 0, 0}, engine::Quaternion::Identity()),
                 std::runtime_error);
    EXPECT_EQ(red->ShaderName(), "Unlit/Red");
    EXPECT_EQ(blue->ShaderName(), "Unlit/Blue");
}

// Does without the fixture because the static has to be set before the runner is constructed: it
// is the start of the runner that clears it.
TEST(RenderSettingsTest, ANewRunOfTheEngineHasNoReplacementShader) {
    SceneObjectExtension::replaceShader = engine::Shader::Find("Hidden/Outline");
    engine::HeadlessRunner runner;
    EXPECT_EQ(SceneObjectExtension::replaceShader, nullptr);
}

TEST_F(SceneObjectExtensionTest, TransformsGetCoordinatesPathsResetsAndWorldScales) {
    EXPECT_EQ(TransformExtension::FullTransformName(*tip->GetTransform()), "/Robot/Arm/Tip");
    EXPECT_EQ(TransformExtension::FullTransformName(*robot->GetTransform()), "/Robot");

    robot->GetTransform()->SetPosition({1, 1, 1});
    auto* t = tip->GetTransform();
    TransformExtension::SetLocalPositionY(*t, 5);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 5, 0));
    // Arm sits at Robot's position (1, 1, 1), so local (0, 5, 0) is world (1, 6, 1), and only x
    // changes here. In local terms x becomes -2 - 1 = -3, and the world z of 0 set next becomes 0
    // - 1 = -1.
    TransformExtension::SetGlobalPositionX(*t, -2);
    EXPECT_EQ(t->Position(), Vector3(-2, 6, 1));
    TransformExtension::SetGlobalPositionZ(*t, 0);
    EXPECT_EQ(t->LocalPosition(), Vector3(-3, 5, -1));

    robot->GetTransform()->SetLocalScale({2, 4, 0});
    // The local scale is the wanted world scale divided by that of the parents: 1 / 2 = 0.5 and 1
    // / 4 = 0.25.
    EngineClassesExtension::SetGlobalScale(*t, {1, 1, 0});
    EXPECT_EQ(t->LocalScale().x, 0.5f);
    EXPECT_EQ(t->LocalScale().y, 0.25f);
    EXPECT_EQ(t->LocalScale().z, 0.0f);  // a flat parent axis: no 0 / 0

    robot->GetTransform()->SetLocalScale({2, 2, 2});
    // The last argument is the z to reset to. GlobalReset works in world terms, so the world scale
    // must be 1 even under a parent scaled by 2. LocalReset below sets the same kind of values
    // relative to the parent.
    EngineClassesExtension::GlobalReset(*t, 3);
    EXPECT_EQ(t->Position(), Vector3(0, 0, 3));
    EXPECT_EQ(t->LossyScale(), Vector3(1, 1, 1));
    EngineClassesExtension::LocalReset(*t, 4);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 0, 4));
    EXPECT_EQ(t->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(SceneObjectExtensionTest, FillParentChangesOnlyUiRectangles) {
    auto* panel = GameObject::Create("Panel", leg->GetTransform());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Anchor, size and scale start away from the expected results, so the checks below cannot pass
    // on values left as they were.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetSizeDelta({30, 40});
    panel->GetTransform()->SetLocalScale({3, 3, 3});
    EngineClassesExtension::FillParent(*panel->GetTransform());
    // Anchors at (0, 0) and (1, 1) with zero offsets tie the rectangle's corners to those of its
    // parent, so it takes the parent's size.
    EXPECT_EQ(rect->AnchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->OffsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->OffsetMax(), engine::Vector2(0, 0));
    EXPECT_EQ(panel->GetTransform()->LocalScale(), Vector3(1, 1, 1));

    // Leg has a plain transform, so the call must leave even its scale alone.
    leg->GetTransform()->SetLocalScale({3, 3, 3});
    EngineClassesExtension::FillParent(*leg->GetTransform());
    EXPECT_EQ(leg->GetTransform()->LocalScale(), Vector3(3, 3, 3));
}

TEST_F(SceneObjectExtensionTest, RootComponentsPreferActiveOnesOfTheScene) {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    // This makes the three markers under Robot inactive, so the active one on Other wins although
    // it was created last.
    robot->SetActive(false);
    auto* other = GameObject::Create("Other");
    Mark(other, "other");
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(&scene)->tag, "other");
    other->SetActive(false);
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(&scene)->tag, "robot");  // inactive ones next
    EXPECT_EQ(EngineClassesExtension::GetRootComponent<Marker>(nullptr), nullptr);
    // The four fixture objects and Other make five, and four of them have a Marker, since Arm has
    // none. Both roots are switched off by now, so the counts also show that inactive objects are
    // included.
    EXPECT_THAT(SceneObjectExtension::GetAllObjectsInScene().size(), 5u);
    EXPECT_EQ(SceneObjectExtension::GetAllObjectsInScene(engine::ComponentType::Of<Marker>()).size(), 4u);
}

TEST_F(SceneObjectExtensionTest, PrefabResourcesAreInstantiatedUnderTheParent) {
    auto prefab = engine::Prefab::Create("Gear");
    prefab->Root()->AddComponent<Marker>()->tag = "gear";
    engine::Resources::RegisterPrefab("Parts/Gear", prefab);
    // The form with a type returns that component of the new object. The tag set on the prefab
    // shows that the copy has the prefab's content.
    Marker* gear = EngineClassesExtension::Instantiate<Marker>("Parts/Gear", arm->GetTransform());
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->tag, "gear");
    EXPECT_EQ(gear->GetTransform()->Parent(), arm->GetTransform());
    EXPECT_NE(EngineClassesExtension::Instantiate("Parts/Gear", nullptr), nullptr);
    // An unregistered path gives null, not an exception.
    EXPECT_EQ(EngineClassesExtension::Instantiate("Parts/Missing", nullptr), nullptr);
    engine::Resources::ClearRegistrations();

    // A Ref can tell whether its object is still alive. The raw pointer cannot, and must not be
    // used once the step below has ended the frame.
    engine::Ref<GameObject> legRef(leg);
    EngineClassesExtension::SafeDestroy(leg);
    EXPECT_FALSE(ObjectExtension::IsNull(legRef));  // at the end of the frame
    runner.Step();
    EXPECT_TRUE(ObjectExtension::IsNull(legRef));
    // IsNull takes a literal null, a shared pointer or a Ref, and for a Ref a destroyed object
    // counts as null too.
    EXPECT_TRUE(ObjectExtension::IsNull(nullptr));
    EXPECT_TRUE(ObjectExtension::IsNull(std::shared_ptr<engine::Material>()));
    EXPECT_FALSE(ObjectExtension::IsNull(std::make_shared<engine::Material>()));
}

TEST(MaterialExtensionTest, TheLightmapIsTheLightmapSlotElseTheOcclusionSlot) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    engine::Material plain;
    EXPECT_FALSE(MaterialExtension::IsAOMaterial(plain));
    // This material has neither slot, so the call must change nothing; in particular it must not
    // create the light-map property.
    MaterialExtension::SetLightmapTexture(plain, texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(plain), nullptr);
    EXPECT_FALSE(plain.HasProperty("_Lightmap"));

    engine::Material occluded;
    // Setting a null texture still creates the property. Having the slot, not having a texture in
    // it, is what makes this an occlusion material.
    occluded.SetTexture("_AO", nullptr);
    EXPECT_TRUE(MaterialExtension::IsAOMaterial(occluded));
    MaterialExtension::SetLightmapTexture(occluded, texture);
    EXPECT_EQ(occluded.GetTexture("_AO"), texture);
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(occluded), texture);

    occluded.SetTexture("_Lightmap", nullptr);  // the light-map slot wins
    // The slot is chosen by its presence, so an empty light-map slot gives null even though the
    // occlusion slot still holds a texture. The next write goes to the light-map slot and leaves
    // the other as it was.
    EXPECT_EQ(MaterialExtension::GetLightmapTexture(occluded), nullptr);
    auto other = std::make_shared<engine::Texture2D>(1, 1);
    MaterialExtension::SetLightmapTexture(occluded, other);
    EXPECT_EQ(occluded.GetTexture("_Lightmap"), other);
    EXPECT_EQ(occluded.GetTexture("_AO"), texture);
}

TEST_F(SceneObjectExtensionTest, EffectsReachActivePartsOnly) {
    auto clip = std::make_shared<engine::AnimationClip>("wave");
    // The clip raises local y in a straight line from 0 at time 0 to 1 at time 1, so y shows how
    // far it has played.
    clip->SetCurve("", engine::ClipProperty::LocalPositionY, engine::AnimationCurve::Linear(0, 0, 1, 1));
    auto* robotAnimation = robot->AddComponent<engine::Animation>();
    robotAnimation->SetClip(clip);
    auto* tipAnimation = tip->AddComponent<engine::Animation>();
    // Both animations share one clip, but the speed belongs to the state in each component, so a
    // change on Robot need not show on Tip.
    tipAnimation->SetClip(clip);
    auto* sparks = leg->AddComponent<engine::ParticleSystem>();
    arm->SetActive(false);

    SceneObjectAnimationExtension::SpeedFX(robot, 2.5f);
    EXPECT_EQ(robotAnimation->GetState("wave")->Speed(), 2.5f);
    EXPECT_EQ(tipAnimation->GetState("wave")->Speed(), 1.0f);  // inactive part untouched
    EXPECT_EQ(sparks->SimulationSpeed(), 2.5f);

    SceneObjectAnimationExtension::PlayFX(robot);
    EXPECT_TRUE(robotAnimation->IsPlaying());
    EXPECT_TRUE(sparks->IsEmitting());
    runner.RunFrames(10);
    EXPECT_GT(robot->GetTransform()->LocalPosition().y, 0.0f);

    // Stopping alone would leave Robot at the height it had reached, so the reset must also apply
    // the clip's pose at time 0.
    SceneObjectAnimationExtension::ResetAnimationToStart(robot);
    EXPECT_FALSE(robotAnimation->IsPlaying());
    EXPECT_NEAR(robot->GetTransform()->LocalPosition().y, 0.0f, 1e-6f);  // shows the first frame

    // Emitting by hand makes sure that some particles are alive. No frame runs before the
    // comparison below, so ageing cannot change the count.
    sparks->Emit(5);
    const int alive = sparks->ParticleCount();
    // The second argument asks for clearing: false ends the emission and lets living particles be,
    // true removes them as well.
    SceneObjectAnimationExtension::StopFX(robot, false);
    EXPECT_FALSE(sparks->IsEmitting());
    EXPECT_EQ(sparks->ParticleCount(), alive);  // stopped, not cleared
    SceneObjectAnimationExtension::StopFX(robot, true);
    EXPECT_EQ(sparks->ParticleCount(), 0);

    sparks->Emit(3);
    // Emission and animation are both stopped at this point, so one call has to clear the three
    // new particles and start both again.
    SceneObjectAnimationExtension::ResetFX(robot);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    EXPECT_TRUE(sparks->IsEmitting());
    EXPECT_TRUE(robotAnimation->IsPlaying());
    // A null object is accepted, and the call simply returns.
    SceneObjectAnimationExtension::PlayFX(nullptr);
}

}  // namespace
