// Whole frames of scenes built from scene objects, drawn through the scene layer at 540 × 960 on
// the offscreen context: one frame of the game loop (Engine::Tick), then the scene layer walks the
// scene into draw data, draws, and waits for the GPU (Present).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/TestScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
giostra::render::Renderer* Ready(benchmark::State& state) {
    auto r = Screenshot::OffscreenRenderer();
    if (!r) {
        state.SkipWithError(("no offscreen OpenGL context: " + r.Error()).c_str());
        return nullptr;
    }
    Graphics::SetRenderer(*r);
    (*r)->ResizeScreen(Screenshot::kWidth, Screenshot::kHeight);
    (*r)->BeginTarget({});
    return *r;
}

void Frame(giostra::render::Renderer& r, Scene& scene) {
    Engine::Tick(1.0f / 60.0f);
    r.BeginTarget({});
    Graphics::RenderScene(scene);
    r.Present();
}
}  // namespace

// The UI screen with a long scroll list; the list moves every frame, so the draw list, the text
// layouts and the batch are all made again each frame, with the real font metrics.
void BM_UiSceneFrame(benchmark::State& state) {
    giostra::render::Renderer* r = Ready(state);
    if (!r) return;
    Graphics::UseFontMetrics(true);
    Scene& scene = SceneManager::LoadSceneNow("ui", [&](Scene& s) { BuildUiTestScene(s, int(state.range(0))); });
    RectTransform* content = RectTransform::Of(scene.FindPath("Canvas/scrollClassifica/Viewport/Content"));
    size_t elements = 0;
    for (Canvas* c : Canvas::RootCanvases(scene)) elements += c->DrawList().size();
    float scroll = 0;
    for (auto _ : state) {
        scroll = scroll > 2000 ? 0 : scroll + 7;
        content->SetAnchoredPosition({0, 70 + scroll});
        Frame(*r, scene);
    }
    state.counters["elements"] = double(elements);
    Engine::Reset();
    Graphics::Reset();
}
BENCHMARK(BM_UiSceneFrame)->Arg(60)->Unit(benchmark::kMillisecond);

// The 3D scene: seven lit primitives, a textured torus, three particle effects stepped by the
// frame, a line and two sprites.
void BM_WorldSceneFrame(benchmark::State& state) {
    giostra::render::Renderer* r = Ready(state);
    if (!r) return;
    Scene& scene = SceneManager::LoadSceneNow("world", BuildWorldTestScene);
    for (int i = 0; i < 36; ++i) Engine::Tick(1.0f / 60.0f);
    for (auto _ : state) Frame(*r, scene);
    Engine::Reset();
    Graphics::Reset();
}
BENCHMARK(BM_WorldSceneFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
