// Frame time of the UI test screen with 200 elements and of the 3D test scene, rendered at
// 540 × 960 on whatever GL the offscreen context gets (Mesa llvmpipe on the test machines).
// A frame is: build the draw data, draw, and wait for the GPU to finish (glFinish), so the
// figure is what a frame costs, not how fast commands can be queued. Target: 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestScenes.h"

using namespace giostra::render;

namespace {

struct Gl {
    std::unique_ptr<GlContext> context;
    std::unique_ptr<Renderer> renderer;
};

Gl* SharedGl(benchmark::State& state) {
    static Gl gl;
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto ctx = CreateOffscreenContext();
        if (ctx) {
            gl.context = std::move(*ctx);
            std::fprintf(stderr, "GL: %s\n", gl.context->Describe().c_str());
            auto r = CreateGlRenderer(*gl.context, 540, 960);
            if (r)
                gl.renderer = std::move(*r);
            else
                error = r.Error();
        } else {
            error = ctx.Error();
        }
    }
    if (!gl.renderer) {
        state.SkipWithError(("no GL: " + error).c_str());
        return nullptr;
    }
    return &gl;
}

// Rows of the scroll list are three elements each; the rest of the screen is 21 elements.
void BM_UiSceneFrame(benchmark::State& state) {
    Gl* gl = SharedGl(state);
    if (!gl) return;
    Renderer& r = *gl->renderer;
    int rows = int(state.range(0));
    UiTestScene scene(r, rows);
    if (!scene.Ready()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    float scroll = 0;
    for (auto _ : state) {
        scene.Draw(scroll);  // a moving list: the batch is rebuilt and text laid out every frame
        r.Present();
        scroll += 3;
    }
    state.counters["elements"] = scene.ElementCount();
}
BENCHMARK(BM_UiSceneFrame)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldSceneFrame(benchmark::State& state) {
    Gl* gl = SharedGl(state);
    if (!gl) return;
    Renderer& r = *gl->renderer;
    WorldTestScene scene(r);
    scene.Advance(0.5f);
    for (auto _ : state) {
        scene.Advance(1.0f / 60);  // particles move every frame
        scene.Draw();
        r.Present();
    }
}
BENCHMARK(BM_WorldSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
