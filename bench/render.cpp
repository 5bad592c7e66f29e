// molaris-bench-render: the cost of drawing, off screen on SDL's off-screen driver (software GL).
//
// 1. A level-sized synthetic frame: 400 lit boxes (one shared mesh, four materials), a line, 3D text, a
//    particle effect and a UI of 24 images with labels. Reports the frame time of the renderer and the UI
//    adapter (the benchmark table), the frame's draw calls and triangles, and the heap allocations of one
//    steady-state frame (allocs_per_frame; the engine's frame loop and the UI tree walk included) and of the
//    renderer's part alone (allocs_per_render).
// 2. The shipped game: the autoplay bot plays every level of the shipped table from the menu, every frame
//    drawn (at half size); the most draw calls of any frame (the scene's and the UI's together) per level and
//    in the menu.
// 3. The last level's drawn frame of "GameScene" against its floor: the same triangles (every renderer the
//    camera sees, moved into world space) drawn as one merged static mesh with one material, in the same run
//    on the same target. The ratio says what drawing the scene as separate objects costs over the bare
//    triangles. Also the triangles of the patient's face mesh there, and the heap allocations of the timed
//    frames of the scene (target 0).
//
// Last lines: draw_calls_max=N (every shipped level and the menu; goal at most 60) and
// draw_vs_floor_ratio=R (median frame over median floor frame; goal at most 1.3).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayScenes.h"
#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/SampleScene.h"
#include "engine/gl/UiRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "game/level/GameLink.h"
#include "game/leveling/LevelTable.h"
#include "game/leveling/Progress.h"
#include "plugin/desktop/DesktopPlugin.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/WorldReset.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int TimedFrames = 40;  // frames timed for the scene and for its floor, each

void BuildScene() {
    SampleScene::Build();
    auto cube = Primitives::Cube(Vector3(0.3f, 0.3f, 0.3f));
    std::shared_ptr<Material> materials[4];
    for (int m = 0; m < 4; ++m) {
        materials[m] = std::make_shared<Material>();
        materials[m]->SetMainColor(
            Color(0.3f + 0.2f * static_cast<float>(m), 0.6f, 0.9f - 0.2f * static_cast<float>(m), 1));
    }
    for (int i = 0; i < 400; ++i) {
        GameObject* box = GameObject::Create("Box");
        box->GetTransform()->SetPosition(
            Vector3(static_cast<float>(i % 20) * 0.5f - 5, static_cast<float>(i / 20) * 0.5f - 5, 6));
        box->AddComponent<MeshFilter>(cube);
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(materials[i % 4]);
    }
    GameObject* effect = GameObject::Create("Effect");
    auto* particles = effect->AddComponent<ParticleSystem>();
    particles->startSpeed = 0;
    particles->startSize = 0.2f;
    particles->Emit(200);

    Canvas* canvas = CreateCanvas("Hud", 1);
    for (int i = 0; i < 24; ++i) {
        GameObject* icon = CreateUiObject("Icon", canvas->GetTransform());
        auto* rect = icon->GetComponent<RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(
            {30.0f + 50.0f * static_cast<float>(i % 12), 40.0f + 60.0f * static_cast<float>(i / 12)});
        icon->AddComponent<Image>()->SetColor(Color(0.9f, 0.8f, 0.2f, 1));
        GameObject* label = CreateUiObject("Count", icon->GetTransform());
        label->AddComponent<Text>(std::to_string(i));
    }
}

int SyntheticFrame(Window& window, const WindowSettings& settings) {
    HeadlessRunner runner;
    WindowGraphics::Parts parts = WindowGraphics::Attach(window);
    BuildScene();
    RenderTarget target(settings.width, settings.height);
    parts.renderer->SetTarget(&target);
    runner.RunFrames(10);  // warm up: uploads, glyphs, buffers
    glFinish();

    const std::size_t before = bench::allocations;
    runner.Step();
    const std::size_t perFrame = bench::allocations - before;
    const std::size_t beforeRender = bench::allocations;
    parts.renderer->RenderFrame(settings.width, settings.height);
    const std::size_t perRender = bench::allocations - beforeRender;

    benchmark::RegisterBenchmark("Frame/RenderAndUi", [&](benchmark::State& state) {
        for (auto _ : state) {
            runner.Step();
            glFinish();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const RenderStats& stats = parts.renderer->LastFrameStats();
    std::printf("draw_calls=%d triangles=%d ui_elements=%d\n", stats.drawCalls, stats.triangles,
                parts.ui->LastDrawnElements());
    std::printf("allocs_per_render=%zu\n", perRender);
    std::printf("allocs_per_frame=%zu\n", perFrame);
    parts.renderer->SetTarget(nullptr);
    return 0;
}

struct Worst {
    int drawCalls = 0;  // scene and UI
    int sceneDrawCalls = 0;
    int triangles = 0;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds of one drawn frame of the renderer (the scene only), median of TimedFrames; `allocations` gets
// the heap allocations of the timed frames together.
double TimeFrames(GlRenderer& renderer, int width, int height, std::size_t& allocations) {
    std::vector<double> seconds;
    seconds.reserve(TimedFrames);
    allocations = 0;
    for (int i = 0; i < TimedFrames + 3; ++i) {
        glFinish();
        const std::size_t before = bench::allocations;
        const auto start = Clock::now();
        renderer.RenderFrame(width, height);
        glFinish();
        if (i >= 3) {
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            allocations += bench::allocations - before;
        }
    }
    return Median(seconds);
}

bool Outside(const Vector4 (&planes)[6], const Bounds& bounds) {
    for (const Vector4& p : planes) {
        const Vector3 c = bounds.center, e = bounds.extents;
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return true;
    }
    return false;
}

// One mesh of every triangle the camera's renderers draw (the drawn sub-meshes of mesh renderers and skinned
// meshes, in world space), each vertex coloured with its material's main colour.
std::shared_ptr<Mesh> MergeDrawnTriangles(const Camera& camera, std::vector<Renderer*>& merged) {
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1);
    const Vector4 r2 = viewProjection.GetRow(2), r3 = viewProjection.GetRow(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::vector<Vector3> positions, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
    RenderModule::Get()->Renderers().ForEach([&](Renderer& renderer) {
        GameObject* object = renderer.GetGameObject();
        if (!renderer.IsVisible() || (camera.CullingMask() & (1 << object->Layer())) == 0) return;
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 model = renderer.GetTransform()->LocalToWorldMatrix();
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
            mesh = skinned->SharedMesh();
            if (Transform* root = skinned->RootBone()) model = root->LocalToWorldMatrix();
        } else if (dynamic_cast<MeshRenderer*>(&renderer)) {
            auto* filter = object->GetComponent<MeshFilter>();
            if (filter) mesh = filter->SharedMesh();
            if (mesh && Outside(planes, renderer.GetBounds())) return;
        }
        if (!mesh || mesh->VertexCount() == 0) return;
        merged.push_back(&renderer);
        // The vertices once, each coloured by the material of the (last) drawn sub-mesh that uses it.
        const auto& materials = renderer.SharedMaterials();
        const int base = static_cast<int>(positions.size());
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        for (std::size_t i = 0; i < v.size(); ++i) {
            positions.push_back(model.MultiplyPoint3x4(v[i]));
            normals.push_back(i < n.size() ? model.MultiplyVector(n[i]).Normalized() : Vector3::Up());
            colors.push_back(Color::White());
        }
        for (std::size_t m = 0; m < materials.size(); ++m) {
            const int sub = std::min(static_cast<int>(m), mesh->SubMeshCount() - 1);
            const Color tint = materials[m] ? materials[m]->GetMainColor() : Color::White();
            for (int index : mesh->GetTriangles(sub)) {
                triangles.push_back(base + index);
                colors[static_cast<std::size_t>(base + index)] = tint;
            }
        }
    });
    auto mesh = std::make_shared<Mesh>("Floor");
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

int ShippedGame(Window& window, const WindowSettings& settings) {
    molaris_testing::WorldReset world;
    std::map<std::string, Worst> worst;  // by scene ("MenuScene", "level 3", …)
    double sceneSeconds = 0, floorSeconds = 0;
    int sceneTriangles = 0, floorTriangles = 0, sceneDraws = 0, faceTriangles = 0;
    std::size_t sceneAllocations = 0;
    int status = 0;
    {
        HeadlessRunner runner;
        molaris_testing::TempPrefs prefs;
        vxkit::ScopedDesktopPlugin plugin(prefs.folder / "VxKit");
        auto& script = Input::UseBackend<ScriptedInput>();
        Molaris::Autoplay::RegisterShippedScenes();
        WindowGraphics::Parts parts = WindowGraphics::Attach(window);
        // The play is drawn at half size (the draw calls do not depend on it), the timed frames at full size.
        RenderTarget survey(settings.width / 2, settings.height / 2, 1);
        RenderTarget target(settings.width, settings.height, 1);
        parts.renderer->SetTarget(&survey);

        const int levels = static_cast<int>(Molaris::Leveling::LevelTable::Load("Levels")->Levels().size());
        Molaris::Autoplay::Options options;
        options.levels = levels;
        options.quiet = true;
        Molaris::Autoplay::Player player(runner, script, options);
        player.onFrame = [&] {
            const std::string& scene = SceneManager::GetActiveScene().Name();
            const std::string key = scene == Molaris::Autoplay::LevelSceneName
                                        ? "level=" + std::to_string(Molaris::Progress::Level() + 1)
                                        : "scene=" + scene;
            const RenderStats& stats = parts.renderer->LastFrameStats();
            Worst& w = worst[key];
            w.drawCalls = std::max(w.drawCalls, stats.drawCalls + stats.guiDraws);
            w.sceneDrawCalls = std::max(w.sceneDrawCalls, stats.drawCalls);
            w.triangles = std::max(w.triangles, stats.triangles);
        };
        const Molaris::Autoplay::Summary summary = player.Play(stdout);
        if (summary.completed != levels) {
            std::printf("the bot finished %d of %d levels: %s\n", summary.completed, levels,
                        summary.failure.c_str());
            status = 1;
        }

        // The last level again, a few frames in, its camera still.
        script.Release(Time::FrameCount() + 1, Vector2(640, 360));
        Molaris::Progress::SetLevel(levels - 1);
        SceneManager::LoadScene(Molaris::Autoplay::LevelSceneName);
        runner.RunFrames(30);
        GlRenderer& renderer = *parts.renderer;
        renderer.SetTarget(&target);
        RenderModule::Get()->Renderers().ForEach([&](Renderer& r) {
            auto* face = dynamic_cast<SkinnedMeshRenderer*>(&r);
            if (!face || r.GetGameObject()->Name() != "FaceMesh" || !face->SharedMesh()) return;
            for (int s = 0; s < face->SharedMesh()->SubMeshCount(); ++s)
                faceTriangles += static_cast<int>(face->SharedMesh()->GetTriangles(s).size() / 3);
        });
        sceneSeconds = TimeFrames(renderer, settings.width, settings.height, sceneAllocations);
        sceneTriangles = renderer.LastFrameStats().triangles;
        sceneDraws = renderer.LastFrameStats().drawCalls;

        Camera* camera = Camera::Main();
        std::vector<Renderer*> merged;
        auto floorMesh = MergeDrawnTriangles(*camera, merged);
        for (Renderer* r : merged) r->SetEnabled(false);
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<MeshFilter>(floorMesh);
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
        renderer.RenderFrame(settings.width, settings.height);  // uploads the merged mesh
        std::size_t floorAllocations = 0;
        floorSeconds = TimeFrames(renderer, settings.width, settings.height, floorAllocations);
        floorTriangles = renderer.LastFrameStats().triangles;
        parts.renderer->SetTarget(nullptr);
    }

    int most = 0;
    for (const auto& [scene, w] : worst) {
        std::printf("%s draw_calls=%d scene_draw_calls=%d triangles=%d\n", scene.c_str(), w.drawCalls,
                    w.sceneDrawCalls, w.triangles);
        most = std::max(most, w.drawCalls);
    }
    std::printf("last_level_frame_ms=%.2f draw_calls=%d triangles=%d allocs_in_%d_frames=%zu\n",
                sceneSeconds * 1e3, sceneDraws, sceneTriangles, TimedFrames, sceneAllocations);
    std::printf("floor_frame_ms=%.2f triangles=%d\n", floorSeconds * 1e3, floorTriangles);
    std::printf("face_triangles=%d\n", faceTriangles);
    std::printf("draw_calls_max=%d\n", most);
    std::printf("draw_vs_floor_ratio=%.2f\n", floorSeconds > 0 ? sceneSeconds / floorSeconds : -1.0);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    std::string why;
    if (!Window::DisplayAvailable(&why, true)) {
        std::printf("no GL-capable video driver: %s\n", why.c_str());
        return 0;
    }
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    settings.hidden = true;
    settings.vsync = false;
    Window window(settings);
    int status = SyntheticFrame(window, settings);
    if (status == 0) status = ShippedGame(window, settings);
    benchmark::Shutdown();
    return status;
}
