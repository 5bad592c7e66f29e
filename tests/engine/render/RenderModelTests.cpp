/*
 * Checks the rendering data model without a window: materials and their per-renderer copies, mesh
 * bounds and winding, gradients, lines, particles and camera conversions. Scene tests share a
 * fixture holding a HeadlessRunner and advance time by stepping frames with a stated length, which
 * is what makes the particle counts predictable. Plain data types such as Mesh and Gradient are
 * tested without it. Camera tests also fix the static screen size, since their expected pixel
 * positions depend on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

class RenderTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
};

TEST_F(RenderTest, PerRendererMaterialsAreCopiesMadeOnFirstAccess) {
    auto shared = std::make_shared<Material>();
    shared->SetName("Enamel");
    shared->SetMainColor(Color::White());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    a->SetSharedMaterials({shared, shared});
    b->SetSharedMaterial(shared);

    // This access is what makes the copies. Until then both renderers refer to the one shared
    // material.
    const auto& own = a->Materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], shared);
    EXPECT_NE(own[0], own[1]);  // each slot gets its own copy
    EXPECT_EQ(own[0]->Name(), "Enamel (Instance)");
    own[0]->SetMainColor(Color::Red());

    EXPECT_EQ(shared->GetMainColor(), Color::White());
    EXPECT_EQ(b->SharedMaterial(), shared);
    // The copies are now the renderer's list: a second access hands out the same ones.
    EXPECT_EQ(a->Materials()[0], own[0]);
    // Once copies exist, SharedMaterial returns the renderer's copy and no longer the original,
    // hence red here while shared stays white.
    EXPECT_EQ(a->SharedMaterial()->GetMainColor(), Color::Red());

    // Assigning a whole list (the usual way to swap one slot) keeps what was assigned.
    auto list = a->Materials();
    // list is a separate vector, so the renderer notices nothing until SetMaterials hands it back.
    list[1] = shared;
    a->SetMaterials(list);
    EXPECT_EQ(a->Materials()[1], shared);
}

TEST_F(RenderTest, InstantiatedRendererMakesItsOwnCopies) {
    auto shared = std::make_shared<Material>();
    auto* original = GameObject::Create("tooth")->AddComponent<MeshRenderer>();
    original->SetSharedMaterial(shared);
    auto* copy = Instantiate(*original);
    // The clone starts out with the same shared material; asking for its own makes the copy, so
    // blue reaches neither the original renderer nor the shared material.
    copy->GetMaterial()->SetMainColor(Color::Blue());
    EXPECT_EQ(original->SharedMaterial(), shared);
    EXPECT_EQ(shared->GetMainColor(), Color::White());
}

TEST(MaterialTest, PropertiesAndCopies) {
    Material m("Unlit/Color");
    // The shader name alone already gives the material _Color. Other properties, such as
    // _Glossiness below, exist only once they are set.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_AO"));
    m.SetFloat("_Glossiness", 0.25f);
    m.SetColor("_EmissionColor", Color::Green());
    EXPECT_TRUE(m.HasProperty("_Glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    // Reading an absent colour does not throw; it yields zero in all four channels, alpha
    // included.
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
    Material copy(m);
    copy.SetColor("_EmissionColor", Color::Red());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Green());
    EXPECT_EQ(copy.ShaderName(), "Unlit/Color");
    EXPECT_NE(copy.GetInstanceID(), m.GetInstanceID());
}

TEST(MaterialTest, ACopyTakesEveryPropertyUnderANameOfItsOwnAndCopyingPropertiesTakesThemAll) {
    Material m("Unlit/Color");
    m.SetName("Enamel");
    m.SetRenderQueue(3000);
    m.SetTextureScale("_MainTex", Vector2(2, 3));
    m.SetVector("_Wear", Vector4(1, 2, 3, 4));
    const Material copy(m);
    EXPECT_EQ(copy.Name(), "Enamel (Instance)");
    EXPECT_EQ(copy.RenderQueue(), 3000);
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(copy.GetVector("_Wear"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(copy.Version(), 0u) << "a copy counts its own changes";

    Material target;
    target.SetName("Target");
    const auto before = target.Version();
    // Unlike the copy constructor, this keeps the target's own name and counts as a change to it,
    // while shader, render queue and texture scale come from the source.
    target.CopyPropertiesFromMaterial(m);
    EXPECT_EQ(target.Name(), "Target");
    EXPECT_EQ(target.ShaderName(), "Unlit/Color");
    EXPECT_EQ(target.RenderQueue(), 3000);
    EXPECT_EQ(target.GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_GT(target.Version(), before);
}

TEST_F(RenderTest, MeshRendererBoundsFollowTheTransform) {
    auto* go = GameObject::Create("box");
    go->AddComponent<MeshFilter>(Primitives::Cube(Vector3(2, 2, 2)));
    auto* r = go->AddComponent<MeshRenderer>();
    go->GetTransform()->SetPosition(Vector3(10, 0, 0));
    go->GetTransform()->SetLocalScale(Vector3(3, 1, 1));
    // Extents are half sizes: the cube of side 2 has extents 1, and the x scale of 3 makes that 3.
    // The transform was changed after the renderer was added, so the bounds must follow its
    // current state.
    Bounds b = r->GetBounds();
    EXPECT_EQ(b.center, Vector3(10, 0, 0));
    EXPECT_EQ(b.extents, Vector3(3, 1, 1));
}

TEST(PrimitivesTest, MeshesAreClosedAndFaceOutwards) {
    for (auto mesh : {Primitives::Cube(), Primitives::Sphere(0.5f, 12, 8), Primitives::Cylinder(0.5f, 2, 12),
                      Primitives::Capsule(0.5f, 2, 12, 4)}) {
        SCOPED_TRACE(mesh->Name());
        auto tris = mesh->Triangles();
        ASSERT_FALSE(tris.empty());
        const auto& v = mesh->Vertices();
        Vector3 center = mesh->GetBounds().center;
        int inward = 0;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a);
            // Compares the triangle's normal with the direction from the mesh centre to the
            // triangle's middle. This works because the four shapes are convex. A triangle without
            // area has a zero normal and so counts as a failure too.
            if (Vector3::Dot(n, (a + b + c) / 3.0f - center) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(mesh->Normals().size(), v.size());
    }
    // The height of 3 includes the round caps, and a radius of 0.5 gives the width of 1.
    EXPECT_EQ(Primitives::Capsule(0.5f, 3.0f)->GetBounds().Size(), Vector3(1, 3, 1));
    auto quad = Primitives::Quad(2, 1);
    EXPECT_EQ(quad->GetBounds().Size(), Vector3(2, 1, 0));
}

TEST(MeshTest, TrianglesAreChecked) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Three vertices allow indexes 0 to 2, so 3 is refused. The next call fails because two
    // indexes do not make a triangle.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), ArgumentException);
    EXPECT_THROW(mesh.SetTriangles({0, 1}), ArgumentException);
    // Filling submesh 1 directly brings the count to two and leaves submesh 0 present but empty.
    mesh.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    mesh.RecalculateNormals();
    // The cross product of the edges (0,1,0) and (1,0,0) is (0,0,-1): the order of the indexes
    // decides which side faces out.
    EXPECT_EQ(mesh.Normals()[0], Vector3(0, 0, -1));
}

TEST(GradientTest, EvaluatesColourAndAlphaKeysSeparately) {
    Gradient g;
    // Both key lists are given out of order or with their own times: colour runs from red at 0 to
    // blue at 1, alpha from 1 at time 0 to 0 at time 0.5.
    g.SetKeys({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.ColorKeys().front().color, Color::Red());  // sorted by time
    // Colour is a quarter of the way to blue, while alpha is already halfway to its last key at
    // 0.5, hence 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0.0f));
    // Times outside the keys take the value of the nearest end instead of extrapolating.
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
    g.SetMode(GradientMode::Fixed);
    // Fixed mode takes the next key without blending: at 0.25 that is blue from time 1 and alpha 0
    // from time 0.5.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST_F(RenderTest, LineRendererStartAndEndColoursAreTheGradientEnds) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetEndColor(Color(0, 1, 0, 0.5f));
    // Setting only the end must leave the start at its default white.
    EXPECT_EQ(line->StartColor(), Color::White());
    EXPECT_EQ(line->EndColor(), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(line->ColorGradient().Evaluate(1), Color(0, 1, 0, 0.5f));
    line->SetPositionCount(2);
    line->SetPosition(1, Vector3(1, 2, 3));
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    // Two positions make 0 and 1 the valid indexes.
    EXPECT_THROW(line->GetPosition(2), IndexOutOfRangeException);
}

TEST_F(RenderTest, ParticlesPlayEmitAndStop) {
    auto* root = GameObject::Create("fx");
    root->SetActive(false);  // configured before it switches on, as a scene build does
    auto* system = root->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->rateOverTime = 10;
    // The lifetime falls between multiples of the 0.1 s frame, so rounding in the summed time
    // cannot shift a particle's death by a frame.
    system->startLifetime = 0.45f;
    auto* child = GameObject::Create("sparks", root->GetTransform())->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->rateOverTime = 0;
    child->bursts = {{0.0f, 5}};
    child->startLifetime = 1.0f;
    child->looping = false;
    child->duration = 1;
    root->SetActive(true);

    runner.RunFrames(5, 0.1f);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 0);

    system->Play();  // the child plays too
    EXPECT_TRUE(child->IsPlaying());
    runner.RunFrames(3, 0.1f);
    EXPECT_EQ(child->ParticleCount(), 5);  // the burst
    // Ten per second over 0.3 s makes three. The tolerance of one allows for rounding at the edge
    // of a frame.
    EXPECT_NEAR(system->ParticleCount(), 3, 1);
    runner.RunFrames(10, 0.1f);
    // A particle appears every 0.1 s and lives 0.45 s, so those aged about 0, 0.1, 0.2, 0.3 and
    // 0.4 s are alive together: five.
    EXPECT_EQ(system->ParticleCount(), 5);  // rate x lifetime once steady
    // By now 1.3 s have passed, more than the burst's lifetime of 1 s, and without looping there
    // is no second burst.
    EXPECT_EQ(child->ParticleCount(), 0);

    system->Stop(false);  // only the parent
    EXPECT_FALSE(system->IsEmitting(false));
    EXPECT_TRUE(system->IsPlaying(false));  // still draining
    // 0.6 s outlasts the 0.45 s lifetime, so the remaining particles all expire, and only then
    // does the system count as stopped.
    runner.RunFrames(6, 0.1f);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying(false));

    system->Play();
    runner.RunFrames(3, 0.1f);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying());  // still emitting
    // Passing true includes the child, which Play started again, and clearing removes the draining
    // phase seen above.
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(RenderTest, ParticleSimulationSpeedAndPlayOnAwake) {
    auto* go = GameObject::Create("fx");
    go->SetActive(false);
    auto* system = go->AddComponent<ParticleSystem>();
    system->rateOverTime = 10;
    system->SetSimulationSpeed(2);
    EXPECT_FALSE(system->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    // Five frames of 0.1 s at double speed give 1 s, which at ten per second makes ten particles.
    runner.RunFrames(5, 0.1f);  // 1 s of particle time
    EXPECT_EQ(system->ParticleCount(), 10);
    go->SetActive(false);
    // Switching the object off drops live particles at once, with no draining.
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(RenderTest, ParticleStorageIsMadeOnSwitchOnAndHoldsEveryParticleOfPlay) {
    // Storage for what the settings can hold at once is made when the system switches on; playing through
    // several cycles (a burst each, a steady rate, cycles overlapping while particles live, long frames)
    // never needs more.
    struct Case {
        const char* name;
        bool looping;
        float duration, lifetime, rate;
        std::vector<ParticleBurst> bursts;
        float frame;
    };
    // The cases stress the estimate differently. In the third, a lifetime of 1 s over a cycle of
    // 0.3 s keeps particles of three or four cycles alive together, each cycle adding 7 + 3 from
    // bursts. In the last, a single frame of 0.3 s emits about 12 particles.
    const Case cases[] = {
        {"one burst", false, 0.5f, 0.6f, 0, {{0.0f, 24}}, 0.02f},
        {"steady rate", true, 1.0f, 0.45f, 10, {}, 0.1f},
        {"looping bursts outliving the cycle", true, 0.3f, 1.0f, 5, {{0.0f, 7}, {0.1f, 3}}, 0.05f},
        {"long frames", true, 1.0f, 1.0f, 40, {}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("fx");
        go->SetActive(false);
        auto* system = go->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->looping = c.looping;
        system->duration = c.duration;
        system->startLifetime = c.lifetime;
        system->rateOverTime = c.rate;
        system->bursts = c.bursts;
        go->SetActive(true);
        // Read after switching on and before Play. A vector that outgrows its storage reallocates
        // to a larger capacity, so an equal value at the end shows that playing needed no more.
        const std::size_t room = system->Particles().capacity();
        EXPECT_GE(room, system->PeakParticles());
        EXPECT_LT(system->PeakParticles(), 1000u) << "far below the cap for these settings";
        system->Play();
        std::size_t most = 0;
        // Sixty frames cover 3 s in the case with 0.05 s frames, which is ten of its cycles.
        for (int frame = 0; frame < 60; ++frame) {
            runner.Step(c.frame);
            most = std::max(most, static_cast<std::size_t>(system->ParticleCount()));
        }
        // Guards against an empty success: a system that never emitted would not need more storage
        // either.
        EXPECT_GT(most, 0u);
        EXPECT_EQ(system->Particles().capacity(), room) << "the storage never grew in play";
        Destroy(go);
        runner.Step();
    }
}

TEST_F(RenderTest, SettingTheMaterialOfAOneSlotRendererTakesItAsTheRenderersOwn) {
    auto shared = std::make_shared<Material>();
    auto given = std::make_shared<Material>();
    auto* renderer = GameObject::Create("a")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    renderer->SetMaterial(given);
    EXPECT_EQ(renderer->SharedMaterial(), given);
    EXPECT_EQ(renderer->Materials().size(), 1u);
    EXPECT_EQ(renderer->Materials()[0], given) << "already its own: no further copy";

    // With more slots, the others still get copies of their own.
    auto* two = GameObject::Create("b")->AddComponent<MeshRenderer>();
    two->SetSharedMaterials({shared, shared});
    // SetMaterial replaces only the first slot. The second still holds the shared material and is
    // copied at the next Materials call.
    two->SetMaterial(given);
    EXPECT_EQ(two->Materials()[0], given);
    EXPECT_NE(two->Materials()[1], shared);
}

// The screen size is static and outlives a test, so it is put back afterwards. The 800 by 600
// screen gives the 4:3 aspect and the centre (400, 300) that the expected values rely on.
class CameraTest : public RenderTest {
protected:
    void SetUp() override { Camera::SetScreenSize(800, 600); }
    void TearDown() override { Camera::SetScreenSize(1280, 720); }
};

TEST_F(CameraTest, MainCameraAndAllCameras) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* side = GameObject::Create("Side")->AddComponent<Camera>();
    auto* mainObject = GameObject::Create("Main");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<Camera>();
    // The tag decides, not the order of creation: the untagged side camera was made first.
    EXPECT_EQ(Camera::Main(), main);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{side, main}));
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCamerasCount(), 1);
    DestroyImmediate(side->GetGameObject());
    // The side camera is gone without a frame being run, and the main one is still disabled, so
    // none is left.
    EXPECT_EQ(Camera::AllCamerasCount(), 0);
}

TEST_F(CameraTest, PerspectiveConversionsRoundTrip) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->GetTransform()->SetPosition(Vector3(0, 1, -10));
    // The centre of the screen looks straight ahead.
    Vector3 screen = cam->WorldToScreenPoint(Vector3(0, 1, 0));
    // The z component is the distance along the view direction, here from -10 to 0.
    // ScreenToWorldPoint needs that depth to undo the projection below.
    EXPECT_EQ(screen, Vector3(400, 300, 10));
    // A point at the top edge: tan(30°) * distance above the axis.
    float top = 10 * Mathf::Tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(cam->WorldToScreenPoint(Vector3(0, 1 + top, 0)).y, 600, 1e-3);
    Vector3 world(2, -1, 5);
    EXPECT_EQ(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);

    Ray ray = cam->ScreenPointToRay(Vector2(400, 300));
    EXPECT_EQ(ray.direction, Vector3::Forward());
    // Rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, -10 + cam->NearClipPlane(), 1e-5);
    Ray corner = cam->ScreenPointToRay(cam->WorldToScreenPoint(world));
    Vector3 toWorld = (world - corner.origin).Normalized();
    // A ray cast through the pixel a point projects to must pass through that same point, also
    // away from the screen's centre.
    EXPECT_EQ(corner.direction, toWorld);
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndViewportIsHonoured) {
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);
    cam->GetTransform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looks along +X
    Ray ray = cam->ScreenPointToRay(Vector2(800, 600));
    EXPECT_EQ(ray.direction, Vector3::Right());
    // The orthographic size is half the visible height, so the top edge lies 3 above the axis.
    // Half the width is 3 * 800 / 600 = 4, which gives the 4 on the next line.
    EXPECT_NEAR(ray.origin.y, 3, 1e-5);
    EXPECT_NEAR(ray.origin.z, -4, 1e-5);  // aspect 4:3, the right edge is towards -Z when looking along +X

    cam->SetRect(Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(cam->PixelRect(), Rect(400, 0, 400, 600));
    Vector3 p = cam->WorldToScreenPoint(Vector3(5, 0, 0));
    // The point lies on the camera's axis and so lands in the middle of the viewport, not of the
    // screen: 400 + 400 / 2 = 600.
    EXPECT_NEAR(p.x, 600, 1e-3);
    EXPECT_NEAR(p.y, 300, 1e-3);
    EXPECT_NEAR(p.z, 5, 1e-4);
}

}  // namespace
}  // namespace engine
