/*
 * Renders a scene into a temporary target, reads the pixels back and can write them out as a PNG.
 * The driver command calls Save, which calls Capture, which draws with the renderer in use or
 * installs the shared offscreen one. Failures travel back as results with a message, which the
 * command turns into an "error:" reply.
 */
#include "engine/scene/Screenshot.h"

#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/platform/AutomationDriver.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/scene/Graphics.h"

namespace gr = giostra::render;

namespace {
// Either renderer is set or error says why it isn't. The renderer is made on context, so the two
// are kept together.
struct Offscreen {
    std::unique_ptr<gr::GlContext> context;
    std::unique_ptr<gr::Renderer> renderer;
    std::string error;
};

// Never destroyed: tearing EGL down unloads Mesa's driver, whose own small leaks would then
// reach the leak checker with nothing to name them by.
Offscreen& Shared() {
    // The initialiser runs once per process, so a failure is remembered too: later calls report
    // the same error without trying again.
    static Offscreen* gl = [] {
        auto* g = new Offscreen;
        auto ctx = gr::CreateOffscreenContext();
        if (!ctx) {
            g->error = ctx.Error();
            return g;
        }
        g->context = std::move(*ctx);
        auto r = gr::CreateGlRenderer(*g->context, Screenshot::kWidth, Screenshot::kHeight);
        if (!r) {
            g->error = r.Error();
            return g;
        }
        g->renderer = std::move(*r);
        return g;
    }();
    return *gl;
}
}  // namespace

gr::Result<gr::Renderer*> Screenshot::OffscreenRenderer() {
    Offscreen& gl = Shared();
    if (!gl.renderer) return gr::Result<gr::Renderer*>::Fail(gl.error);
    return gl.renderer.get();
}

gr::Result<gr::PixelBuffer> Screenshot::Capture(Scene* scene, int width, int height) {
    using Out = gr::Result<gr::PixelBuffer>;
    if (!scene) scene = SceneManager::GetActiveScene();
    if (!scene) return Out::Fail("no scene loaded");
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return Out::Fail("bad screenshot size");
    // The offscreen renderer stays installed after the capture, so the next one skips this step
    // and finds its uploads still there.
    if (!Graphics::renderer()) {
        auto offscreen = OffscreenRenderer();
        if (!offscreen) return Out::Fail("no offscreen OpenGL context: " + offscreen.Error());
        Graphics::SetRenderer(*offscreen);
    }
    gr::Renderer& r = *Graphics::renderer();
    const gr::RenderTextureHandle target = r.CreateRenderTexture(width, height);
    if (!target)
        return Out::Fail("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " target");
    r.BeginTarget(target);
    Graphics::RenderScene(*scene);
    // Pixels must be read while the target is still current; drawing then moves off it before it
    // is destroyed.
    gr::PixelBuffer pixels = r.ReadPixels();
    r.BeginTarget({});
    r.DestroyRenderTexture(target);
    return pixels;
}

gr::Status Screenshot::Save(const std::string& file, int width, int height) {
    // Checked before Capture so that a missing name costs no rendering.
    if (file.empty()) return gr::Status::Fail("no file name");
    auto shot = Capture(nullptr, width, height);
    if (!shot) return gr::Status::Fail(shot.Error());
    return gr::WritePng(file, *shot);
}

void Screenshot::RegisterCommand() {
    AutomationDriver::RegisterCommand(
        {"screenshot", "screenshot FILE", 0,
         [](const std::string& file, const std::vector<std::string>&) -> std::string {
             if (file.empty()) return "error: usage: screenshot FILE";
             // No size is passed, so the command's pictures are 540 × 960.
             const gr::Status s = Save(file);
             return s ? "ok" : "error: screenshot: " + s.Error();
         }});
}
