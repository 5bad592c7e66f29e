// Mesh draws joined into instanced draws: each renderer keeps its own colour and transform, switching a
// renderer off or destroying it takes it out at once, blended draws keep their far-to-near order, and meshes
// of equal contents share a GPU copy only while they stay equal.

#include <gtest/gtest.h>

#include <vector>

#include "GlFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine::testing {
namespace {

class GlInstancingTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition(Vector3(0, 0, -5));
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
    }

    // A quad at `position` facing the camera, drawn unlit in `color` through its own copy of `material`.
    MeshRenderer* AddQuad(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                          Vector3 position, Color color) {
        GameObject* object = GameObject::Create("Quad");
        object->GetTransform()->SetPosition(position);
        object->AddComponent<MeshFilter>(mesh);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(material);
        renderer->GetMaterial()->SetMainColor(color);
        return renderer;
    }

    Color At(const Texture2D& frame, Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    const RenderStats& Stats() const { return parts.renderer->LastFrameStats(); }

    Camera* camera = nullptr;
};

TEST_F(GlInstancingTest, RenderersOfOneMeshOrOfEqualMeshesAreDrawnInOneCallEachInItsOwnColour) {
    auto mesh = Primitives::Quad(0.8f, 0.8f);
    auto material = std::make_shared<Material>("Unlit/Color");
    constexpr int N = 6;  // more than are ever merged on the CPU
    const Vector3 places[N] = {{-1.5f, 0, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0},
                               {1.5f, 0, 1},  {-1.5f, 1, 0},    {1.5f, -1, 0}};
    const Color colors[N] = {Color::Red(),      Color::Green(),    Color::Blue(),
                             Color(1, 1, 0, 1), Color(0, 1, 1, 1), Color(1, 0, 1, 1)};
    std::vector<MeshRenderer*> quads;
    for (int i = 0; i < N - 1; ++i) quads.push_back(AddQuad(mesh, material, places[i], colors[i]));
    // A mesh of its own with the same contents.
    quads.push_back(AddQuad(Primitives::Quad(0.8f, 0.8f), material, places[N - 1], colors[N - 1]));

    auto frame = Capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().instanced, N);
    EXPECT_EQ(Stats().triangles, 2 * N);
    for (int i = 0; i < N; ++i) {
        EXPECT_LT(Distance(At(*frame, places[i]), colors[i]), 0.03f)
            << i << ": " << At(*frame, places[i]).ToString();
    }
    EXPECT_LT(Brightness(At(*frame, {0, 0.5f, 0})), 0.02f) << "between the quads: the clear colour";

    // A lit material, or a texture, is another way of drawing: drawn apart, still in its colour.
    quads[1]->GetMaterial()->SetShaderName("Standard");
    quads[2]->GetMaterial()->SetMainTexture(std::make_shared<Texture2D>(2, 2));
    frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 3);
    EXPECT_EQ(Stats().instanced + Stats().merged, N - 2);
    EXPECT_LT(Distance(At(*frame, places[0]), colors[0]), 0.03f);
    EXPECT_GT(At(*frame, places[1]).g, 0.2f);
    EXPECT_LT(At(*frame, places[1]).r, 0.05f);
}

TEST_F(GlInstancingTest, SwitchingOffOrDestroyingARendererTakesItOutOfItsBatchAtOnce) {
    auto mesh = Primitives::Quad(0.8f, 0.8f);
    auto material = std::make_shared<Material>("Unlit/Color");
    const Vector3 places[4] = {{-1.5f, 0, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1.5f, 0, 0}};
    std::vector<MeshRenderer*> quads;
    for (const Vector3& p : places) quads.push_back(AddQuad(mesh, material, p, Color::White()));
    Capture();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().instanced + Stats().merged, 4);

    quads[0]->SetEnabled(false);
    quads[1]->GetGameObject()->SetActive(false);
    auto frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().instanced + Stats().merged, 2);
    EXPECT_LT(Brightness(At(*frame, places[0])), 0.02f);
    EXPECT_LT(Brightness(At(*frame, places[1])), 0.02f);
    EXPECT_GT(Brightness(At(*frame, places[2])), 0.95f);

    // Switched on again, it is back in the same frame; destroyed at once, it is gone in the same frame.
    quads[0]->SetEnabled(true);
    DestroyImmediate(quads[3]->GetGameObject());
    frame = Capture();
    EXPECT_EQ(Stats().instanced + Stats().merged, 2);
    EXPECT_GT(Brightness(At(*frame, places[0])), 0.95f);
    EXPECT_LT(Brightness(At(*frame, places[3])), 0.02f);

    // Destroyed the usual way, it is drawn until the frame ends, then never again.
    Destroy(quads[2]->GetGameObject());
    Capture();
    frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().instanced + Stats().merged, 0);
    EXPECT_LT(Brightness(At(*frame, places[2])), 0.02f);
    EXPECT_GT(Brightness(At(*frame, places[0])), 0.95f);
}

TEST_F(GlInstancingTest, BlendedDrawsAreJoinedOnlyWhereTheyFollowEachOtherFarToNear) {
    auto mesh = Primitives::Quad(2, 2);
    auto material = std::make_shared<Material>("Unlit/Transparent");
    // Added near first: the far-to-near order is not the order of the list.
    AddQuad(mesh, material, {0, 0, 0}, Color(0, 1, 0, 0.5f));
    AddQuad(mesh, material, {0, 0, 1}, Color(1, 0, 0, 0.5f));
    auto frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().transparentDraws, 1);
    // Red over black, then green over that.
    Color centre = At(*frame, Vector3::Zero());
    EXPECT_NEAR(centre.r, 0.25f, 0.03f) << centre.ToString();
    EXPECT_NEAR(centre.g, 0.5f, 0.03f) << centre.ToString();

    // Another mesh between them: three draws, in order.
    AddQuad(Primitives::Quad(3, 3), material, {0, 0, 0.5f}, Color(0, 0, 1, 0.5f));
    frame = Capture();
    EXPECT_EQ(Stats().transparentDraws, 3);
    centre = At(*frame, Vector3::Zero());
    EXPECT_NEAR(centre.r, 0.125f, 0.03f) << centre.ToString();
    EXPECT_NEAR(centre.g, 0.5f, 0.03f) << centre.ToString();
    EXPECT_NEAR(centre.b, 0.25f, 0.03f) << centre.ToString();
}

TEST_F(GlInstancingTest, AMeshEditedAfterItWasFirstDrawnDrawsItsNewShapeNotTheCopyItShared) {
    auto material = std::make_shared<Material>("Unlit/Color");
    // Big enough not to be merged with others (which would draw each from its own mesh anyway).
    auto first = Primitives::Sphere(0.4f, 48, 24);
    auto second = Primitives::Sphere(0.4f, 48, 24);
    AddQuad(first, material, {-1, 0, 0}, Color::White());
    AddQuad(second, material, {1, 0, 0}, Color::White());
    Capture();
    ASSERT_EQ(Stats().drawCalls, 1) << "equal contents are drawn together";

    const auto doubled = [](const std::shared_ptr<Mesh>& mesh) {
        std::vector<Vector3> vertices = mesh->Vertices();
        for (Vector3& v : vertices) v *= 2.0f;
        mesh->SetVertices(std::move(vertices));
    };
    // Each edit in turn, the mesh drawn first (whose copy the other used) and then the other.
    doubled(first);
    auto frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 2);
    EXPECT_EQ(Stats().merged, 0);
    EXPECT_GT(Brightness(At(*frame, {-1.7f, 0, 0})), 0.95f) << "the first is bigger";
    EXPECT_LT(Brightness(At(*frame, {1.6f, 0, 0})), 0.02f) << "the second is not";
    doubled(second);
    frame = Capture();
    EXPECT_GT(Brightness(At(*frame, {1.7f, 0, 0})), 0.95f) << "the second is bigger too";
    EXPECT_LT(Brightness(At(*frame, {0, 0.9f, 0})), 0.02f) << "neither grew further";
}

TEST_F(GlInstancingTest, SmallMeshesOfTheSameMaterialValuesAreDrawnTogetherInWorldSpace) {
    auto material = std::make_shared<Material>("Unlit/Color");
    const Vector3 places[3] = {{-1.5f, 0, 0}, {0, 0, 0}, {1.5f, 0, 0}};
    AddQuad(Primitives::Quad(0.6f, 0.6f), material, places[0], Color::Red());
    AddQuad(Primitives::Quad(0.8f, 0.8f), material, places[1], Color::Green());
    // Mirrored: still seen from its front.
    MeshRenderer* mirrored = AddQuad(Primitives::Quad(1.0f, 1.0f), material, places[2], Color::Blue());
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    auto frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().merged, 3);
    EXPECT_LT(Distance(At(*frame, places[0]), Color::Red()), 0.03f) << At(*frame, places[0]).ToString();
    EXPECT_LT(Distance(At(*frame, places[1]), Color::Green()), 0.03f) << At(*frame, places[1]).ToString();
    EXPECT_LT(Distance(At(*frame, places[2]), Color::Blue()), 0.03f) << At(*frame, places[2]).ToString();
    EXPECT_GT(Brightness(At(*frame, {0.35f, 0.35f, 0})), 0.3f) << "the middle one at its own size";
    EXPECT_LT(Brightness(At(*frame, {-1.5f, 0.38f, 0})), 0.02f) << "the left one at its own size";

    // Moved, it is drawn where it went; another glow is another way of drawing.
    mirrored->GetTransform()->SetPosition({1.5f, 1, 0});
    mirrored->GetMaterial()->SetColor("_EmissionColor", Color(0.2f, 0.2f, 0.2f, 1));
    frame = Capture();
    EXPECT_EQ(Stats().drawCalls, 2);
    EXPECT_GT(At(*frame, {1.5f, 1, 0}).b, 0.9f);
    EXPECT_LT(Brightness(At(*frame, places[2])), 0.02f);
}

TEST_F(GlInstancingTest, MergedDrawsAreMovedIntoWorldSpaceAgainOnlyWhenOneMovedChangedOrWent) {
    auto material = std::make_shared<Material>("Unlit/Color");
    const Vector3 places[3] = {{-1.5f, 0, 0}, {0, 0, 0}, {1.5f, 0, 0}};
    const Color colours[3] = {Color::Red(), Color::Green(), Color::Blue()};
    std::shared_ptr<Mesh> meshes[3];
    MeshRenderer* quads[3];
    for (int i = 0; i < 3; ++i) {
        meshes[i] = Primitives::Quad(0.6f, 0.6f);
        quads[i] = AddQuad(meshes[i], material, places[i], colours[i]);
    }
    const int all = 3 * meshes[0]->VertexCount();
    const auto drawnAsPlaced = [&](const Texture2D& frame) {
        for (int i = 0; i < 3; ++i) {
            if (!quads[i]) continue;
            const Vector3 at = quads[i]->GetTransform()->Position();
            EXPECT_LT(Distance(At(frame, at), quads[i]->GetMaterial()->GetMainColor()), 0.03f)
                << "quad " << i << ": " << At(frame, at).ToString();
        }
    };

    auto frame = Capture();
    EXPECT_EQ(Stats().merged, 3);
    EXPECT_EQ(Stats().mergedVerticesMoved, all);
    frame = Capture();
    EXPECT_EQ(Stats().mergedVerticesMoved, 0) << "nothing moved: nothing is moved again";
    drawnAsPlaced(*frame);

    // One moves, then another changes colour: only its own vertices are written again.
    quads[1]->GetTransform()->SetPosition({0, 1, 0});
    frame = Capture();
    EXPECT_EQ(Stats().mergedVerticesMoved, meshes[1]->VertexCount());
    EXPECT_LT(Brightness(At(*frame, places[1])), 0.02f) << "it left its old place";
    drawnAsPlaced(*frame);
    quads[2]->GetMaterial()->SetMainColor(Color::White());
    frame = Capture();
    EXPECT_EQ(Stats().mergedVerticesMoved, meshes[2]->VertexCount());
    drawnAsPlaced(*frame);

    // An edited mesh takes other room in the buffer, as does a member that went: all is built anew.
    std::vector<Vector3> wider = meshes[0]->Vertices();
    for (Vector3& v : wider) v.x *= 2.0f;
    meshes[0]->SetVertices(wider);
    frame = Capture();
    EXPECT_EQ(Stats().mergedVerticesMoved, all);
    EXPECT_GT(Brightness(At(*frame, {-0.95f, 0, 0})), 0.2f) << "drawn at its new width";
    drawnAsPlaced(*frame);
    DestroyImmediate(quads[1]->GetGameObject());
    quads[1] = nullptr;
    frame = Capture();
    EXPECT_EQ(Stats().merged, 2);
    EXPECT_LT(Brightness(At(*frame, {0, 1, 0})), 0.02f) << "the one that went is not drawn";
    drawnAsPlaced(*frame);
}

}  // namespace
}  // namespace engine::testing
