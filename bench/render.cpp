// Drawing a level-sized frame off screen: 400 lit boxes (one shared mesh, four materials), a line, 3D text, a
// particle effect and a UI of 24 images with labels, on SDL's off-screen driver. Reports the frame time of
// the renderer and the UI adapter, and after the table the frame's draw calls and triangles and the heap
// allocations of one steady-state frame (allocs_per_frame; the engine's frame loop and the UI tree walk
// included) and of the renderer's part alone (allocs_per_render).

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/RenderTarget.h"
#include "engine/gl/SampleScene.h"
#include "engine/gl/UiRenderer.h"
#include "engine/platform/sdl/Window.h"
#include "engine/platform/sdl/WindowGraphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

namespace {

using namespace engine;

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
    {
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
    }
    benchmark::Shutdown();
    return 0;
}
