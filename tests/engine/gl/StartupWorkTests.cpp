// What the renderer does up front and what it leaves for later: shader variants compile once, on first use;
// the font atlases are rasterised once per process and shared; a scene's meshes upload while it loads, not
// on their first draw.

#include <gtest/gtest.h>

#include <imgui.h>

#include "GlFixture.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gl/FontAtlases.h"
#include "engine/gl/GlProgramCache.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/SampleScene.h"
#include "engine/platform/sdl/ImGuiLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace engine::testing {
namespace {

using GlStartupTest = GlTest;

// gl_Position depends on uOffset so that the uniform stays active: a GLSL compiler may drop an
// unused one, and the lookup in the hook would then find nothing.
constexpr const char* kVertex = "uniform vec4 uOffset;\nvoid main() { gl_Position = uOffset; }\n";
constexpr const char* kFragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";

TEST_F(GlStartupTest, AProgramVariantCompilesOnceOnItsFirstUseAndItsHookReadsItsUniforms) {
    GlProgramCache cache;
    int hookRuns = 0;
    // OpenGL reports -1 for a uniform it can't find, so a value of 0 or more later shows both that
    // the hook ran and that the name was found.
    int offset = -1;
    cache.Register("plain", kVertex, kFragment, [&](const GlProgram& p) {
        ++hookRuns;
        offset = p.Uniform("uOffset");
    });
    cache.Register("other", kVertex, kFragment);
    EXPECT_TRUE(cache.Has("plain"));
    EXPECT_FALSE(cache.IsBuilt("plain")) << "registering compiles nothing";
    EXPECT_EQ(cache.TotalBuilds(), 0);

    const unsigned name = cache.Get("plain").Name();
    // OpenGL uses 0 for "no program", so a real program has another name.
    EXPECT_NE(name, 0u);
    EXPECT_EQ(cache.Get("plain").Name(), name) << "the same program every time";
    EXPECT_EQ(cache.BuildCount("plain"), 1);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_GE(offset, 0);
    EXPECT_FALSE(cache.IsBuilt("other")) << "a variant never asked for stays uncompiled";
    EXPECT_EQ(cache.TotalBuilds(), 1);

    // New sources for a name replace the program; Release frees all, and the next use compiles again.
    cache.Register("plain", kVertex, "out vec4 fragColor;\nvoid main() { fragColor = vec4(0.5); }\n");
    EXPECT_FALSE(cache.IsBuilt("plain"));
    cache.Get("plain");
    // The count belongs to the name and carries on through new sources and a Release: 1 for the
    // first sources, 2 for their replacement, 3 after the Release.
    EXPECT_EQ(cache.BuildCount("plain"), 2);
    cache.Release();
    EXPECT_FALSE(cache.IsBuilt("plain"));
    // Release drops the compiled program but keeps the registration, so the Get below needs no new
    // Register.
    EXPECT_EQ(cache.Has("plain"), true);
    cache.Get("plain");
    EXPECT_EQ(cache.BuildCount("plain"), 3);
}

TEST_F(GlStartupTest, AnUnknownVariantOrOneThatDoesNotCompileFailsItsGetAndIsTriedAgain) {
    GlProgramCache cache;
    // The two failures differ by type: a name never registered is an ArgumentException, while a
    // registered variant whose source is bad is an InvalidOperationException.
    EXPECT_THROW(cache.Get("missing"), ArgumentException);
    cache.Register("broken", kVertex, "out vec4 fragColor;\nvoid main() { fragColor = nonsense; }\n");
    EXPECT_THROW(cache.Get("broken"), InvalidOperationException);
    EXPECT_FALSE(cache.IsBuilt("broken"));
    EXPECT_THROW(cache.Get("broken"), InvalidOperationException);
    // Attempts are counted, not successes: each of the two failed Gets adds one, although IsBuilt
    // stays false throughout.
    EXPECT_EQ(cache.BuildCount("broken"), 2) << "a failed compile is not kept";
}

TEST_F(GlStartupTest, TheRendererCompilesTheSkyOnlyForASkyboxCameraAndEachVariantOnceOverFrames) {
    GlProgramCache& programs = parts.renderer->Programs();
    // This has to be read before the first frame, since drawing is what asks for programs.
    EXPECT_EQ(programs.TotalBuilds(), 0) << "attaching compiles no shader";
    SampleScene scene = SampleScene::Build();
    // Several frames, so that a compile in each would show as a count of 3 instead of 1.
    runner->RunFrames(3);
    EXPECT_EQ(programs.BuildCount(GlRenderer::kSurfaceProgram), 1);
    EXPECT_FALSE(programs.IsBuilt(GlRenderer::kSkyProgram)) << "no camera clears to the sky";

    scene.camera->SetClearFlags(CameraClearFlags::Skybox);
    runner->RunFrames(3);
    EXPECT_EQ(programs.BuildCount(GlRenderer::kSkyProgram), 1);
    // After six frames and a change of clear flags the surface program still has its single build.
    EXPECT_EQ(programs.BuildCount(GlRenderer::kSurfaceProgram), 1);
    // The sky really is drawn: beside the box is its blue, not the camera's background.
    auto frame = Capture();
    ASSERT_TRUE(frame);
    // Ten pixels from the left edge at half height, clear of the box. The margin of 0.2 rules out
    // a grey or black background, where blue and red are equal.
    const Color side = frame->GetPixel(10, kHeight / 2);
    EXPECT_GT(side.b, side.r + 0.2f) << side.ToString();
}

TEST_F(GlStartupTest, TheGuiAtlasIsBuiltOnceAndSharedByEveryImGuiContext) {
    ASSERT_TRUE(FontAtlases::GuiBuilt()) << "the fixture's ImGui layer asked for it";
    // Taken before the calls to Gui() below, so that a build made by one of them, or by the second
    // engine, would show in the last comparison.
    const int builds = FontAtlases::Builds();
    ImFont* font = parts.gui->Font();
    EXPECT_EQ(font, FontAtlases::Gui().font);
    // GetIO belongs to the current ImGui context. Comparing pointers shows that this context uses
    // the shared atlas itself, not an equal copy.
    EXPECT_EQ(ImGui::GetIO().Fonts, FontAtlases::Gui().atlas);

    // A second engine in the same process (as the tool and the tests make) draws with the same atlas.
    runner.reset();
    runner = std::make_unique<HeadlessRunner>();
    // The old parts described the engine just destroyed, so they are replaced before anything
    // reads them. The window, and with it the GL context, stays the same.
    parts = WindowGraphics::Attach(*window);
    EXPECT_EQ(parts.gui->Font(), font);
    SampleScene::Build();
    auto frame = Capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(FontAtlases::Builds(), builds) << "nothing rasterised again";
    EXPECT_GT(FontAtlases::Gui().width, 0);
    EXPECT_NE(FontAtlases::Gui().pixels, nullptr) << "the pixels stay for the next context";
}

TEST_F(GlStartupTest, ImGuisGlObjectsAreMadeAtTheFirstGuiFrameOnceAndAgainOnlyForANewContext) {
    // This refers to the first engine's layer and must not be used after the reset below; from
    // there on the test goes through parts.gui.
    ImGuiLayer& gui = *parts.gui;
    EXPECT_FALSE(gui.DeviceObjectsMade()) << "attaching leaves the font texture to the first frame";
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, ImTextureID{}) << "no font texture yet";
    SampleScene::Build();
    runner->RunFrames(1);
    EXPECT_TRUE(gui.DeviceObjectsMade());
    const ImTextureID texture = ImGui::GetIO().Fonts->TexID;
    EXPECT_NE(texture, ImTextureID{});
    runner->RunFrames(3);
    // Four frames have run by now, one and then three, with a single set-up between them.
    EXPECT_EQ(gui.DeviceSetUps(), 1);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, texture) << "the font was not uploaded again";

    // A new engine makes a new ImGui context with GL objects of its own, again at its first frame.
    runner.reset();
    runner = std::make_unique<HeadlessRunner>();
    parts = WindowGraphics::Attach(*window);
    EXPECT_FALSE(parts.gui->DeviceObjectsMade());
    SampleScene::Build();
    auto frame = Capture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(parts.gui->DeviceObjectsMade());
    // The count is kept per layer, so the new one starts afresh and reaches 1, not 2.
    EXPECT_EQ(parts.gui->DeviceSetUps(), 1);
}

// A plain TEST without the window fixture: rasterising the atlas needs no GL context, so this also
// runs where the GL tests skip.
TEST(FontAtlasesTest, TheGuiAtlasBuiltInTheBackgroundIsTheOneGuiTakesAndNoneIsBuiltTwice) {
    const bool builtBefore = FontAtlases::GuiBuilt();  // false in a process of its own
    const int before = FontAtlases::Builds();
    FontAtlases::BuildGuiInBackground();
    // Asked for straight after the background build was started, which may still be running; the
    // count below shows that no second build was begun.
    const FontAtlases::Atlas& gui = FontAtlases::Gui();
    ASSERT_NE(gui.font, nullptr);
    ASSERT_NE(gui.pixels, nullptr);
    EXPECT_GT(gui.width, 0);
    // FindGlyph returns the fallback glyph for a character the font lacks, so a null check would
    // not notice a missing letter.
    EXPECT_NE(gui.font->FindGlyph(static_cast<ImWchar>(U'Ж')), gui.font->FallbackGlyph) << "Cyrillic is in";
    // Atlases outlive the tests that built them. Alone in its process this test takes the count
    // from 0 to 1; after a test that already built the GUI atlas, the count must not change.
    EXPECT_EQ(FontAtlases::Builds(), before + (builtBefore ? 0 : 1));
    // Asked again once built, in the background or not, nothing is rasterised.
    FontAtlases::BuildGuiInBackground();
    EXPECT_EQ(&FontAtlases::Gui(), &gui);
    EXPECT_EQ(FontAtlases::Builds(), before + (builtBefore ? 0 : 1));
}

TEST_F(GlStartupTest, The3DTextAtlasIsBuiltWhenTextIsFirstDrawnAndOnlyOnce) {
    const bool builtBefore = FontAtlases::Text3DBuilt();  // false in a process of its own
    SampleScene::Build();
    runner->RunFrames(2);
    // Once an earlier test in the process has drawn 3D text the atlas exists already, and its
    // absence can't be checked.
    if (!builtBefore) {
        EXPECT_FALSE(FontAtlases::Text3DBuilt()) << "no 3D text drawn yet";
    }

    GameObject* label = GameObject::Create("Label");
    label->GetTransform()->SetPosition(Vector3(0, 0, 3));
    label->AddComponent<TextMesh>("ЗУБ");
    label->AddComponent<MeshRenderer>();
    runner->RunFrames(2);
    EXPECT_TRUE(FontAtlases::Text3DBuilt());
    const int builds = FontAtlases::Builds();
    // The sum holds whether the text is counted as a transparent or an opaque draw; the box alone
    // would account for one.
    EXPECT_GT(
        parts.renderer->LastFrameStats().transparentDraws + parts.renderer->LastFrameStats().opaqueDraws, 1)
        << "the text is drawn with the box";

    runner.reset();
    runner = std::make_unique<HeadlessRunner>();
    parts = WindowGraphics::Attach(*window);
    SampleScene::Build();
    GameObject* again = GameObject::Create("Label");
    again->GetTransform()->SetPosition(Vector3(0, 0, 3));
    again->AddComponent<TextMesh>("ЗУБ");
    again->AddComponent<MeshRenderer>();
    runner->RunFrames(2);
    EXPECT_EQ(FontAtlases::Builds(), builds) << "a second renderer uploads the same atlas";
}

TEST_F(GlStartupTest, ASceneUploadsItsMeshesWhileItLoadsSwitchedOffObjectsIncludedAndNoneOnFirstDraw) {
    auto box = Primitives::Cube(Vector3(1, 1, 1));
    auto hidden = Primitives::Sphere(0.5f);
    // The loader holds both meshes by value, so it keeps them alive for as long as it is
    // registered, and the test can still ask the sphere for its triangles at the end.
    SceneManager::RegisterScene("UploadsAtLoad", [box, hidden](Scene&) {
        SampleScene::Build();
        auto material = std::make_shared<Material>();
        GameObject* shown = GameObject::Create("Shown");
        shown->GetTransform()->SetPosition(Vector3(1.5f, 0, 0));
        shown->AddComponent<MeshFilter>(box);
        shown->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        GameObject* piece = GameObject::Create("Piece");
        piece->AddComponent<MeshFilter>(hidden);
        piece->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        // Switched off while the scene is still loading, so no frame ever sees the sphere active
        // before the test switches it on.
        piece->SetActive(false);
    });
    GpuCache& cache = parts.renderer->Cache();
    // Read after attaching and before Start, so the difference is the scene's own uploads.
    const std::uint64_t before = cache.MeshUploads();
    runner->Start("UploadsAtLoad");
    // The sample's box, the shown cube and the switched-off sphere, before any frame was drawn.
    EXPECT_EQ(cache.MeshUploads(), before + 3);

    runner->RunFrames(2);
    // Counted in triangles: draws of several renderers may be joined into one.
    const int drawn = parts.renderer->LastFrameStats().triangles;
    // A box has 6 faces of 2 triangles, so two boxes make 24.
    EXPECT_GE(drawn, 24) << "both boxes";
    EXPECT_EQ(cache.MeshUploads(), before + 3) << "the first draws uploaded nothing";

    // The switched-off piece shows later without an upload.
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->Name() == "Piece") root->SetActive(true);
    }
    runner->RunFrames(1);
    // Three indices make a triangle, so a list of 36 would add 12. The equality is exact: the
    // sphere joins what was drawn before and nothing else changes.
    EXPECT_EQ(parts.renderer->LastFrameStats().triangles,
              drawn + static_cast<int>(hidden->GetTriangles(0).size() / 3));
    EXPECT_EQ(cache.MeshUploads(), before + 3);
}

}  // namespace
}  // namespace engine::testing
