/*
 * Creates GL contexts in two ways, offscreen through EGL or on an SDL window, and hides both
 * behind GlContext. CreateOffscreenContext tries a surfaceless display first and then the default
 * display with a pbuffer, handing each attempt a fresh EglContext whose destructor cleans up
 * however far TryDisplay got. CreateSdlContext wraps a window the caller already made with the
 * attributes from SetSdlGlAttributes. EGL contexts share a per-display user count, so a display is
 * terminated only when its last context goes.
 */
#include "engine/render/GlContext.h"

#include <cstdio>
#include <map>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include "engine/sdl/SdlLibrary.h"

namespace giostra::render {
namespace {

std::string EglError(const char* what) {
    char buf[96];
    // eglGetError also resets the stored error, so this has to run straight after the failing call
    // and only once.
    std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return buf;
}

// Looks glGetString up through `get` instead of the renderer's loaded pointers, so a context can
// describe itself before gl::Load has run. The strings belong to the current context; a null one
// is printed as "?".
std::string GlStrings(void* (*get)(const char*)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto gs = reinterpret_cast<GetString>(get("glGetString"));
    if (!gs) return "unknown GL";
    auto str = [&](unsigned e) {
        const unsigned char* s = gs(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(0x1F00) + " | " + str(0x1F01) + " | " + str(0x1F02);  // vendor, renderer, version
}

// EGL hands out one display per platform, and eglTerminate ends it for every context on it: so
// contexts count their users and the last one out terminates.
std::map<EGLDisplay, int>& DisplayUsers() {
    static std::map<EGLDisplay, int> users;
    return users;
}

// Owns its EGL objects and fills them in step by step in TryDisplay. The handles start at their
// EGL_NO_ values so that the destructor can tell which steps were reached.
class EglContext : public GlContext {
public:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a 1×1 pbuffer when surfaceless is not offered
    bool es = false;

    ~EglContext() override {
        if (display == EGL_NO_DISPLAY) return;
        // Released first, because EGL puts off destroying a context or surface while it is still
        // current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        // Matches the increment in TryDisplay. With two contexts on one display the count goes 2,
        // 1, 0, and only the second destructor terminates it.
        if (--DisplayUsers()[display] == 0) {
            DisplayUsers().erase(display);
            eglTerminate(display);
        }
    }
    void* GetProcAddress(const char* name) override {
        return reinterpret_cast<void*>(eglGetProcAddress(name));
    }
    // In the surfaceless case `surface` is still EGL_NO_SURFACE, which binds the context without
    // any drawing surface.
    bool MakeCurrent() override { return eglMakeCurrent(display, surface, surface, context) == EGL_TRUE; }
    bool HasDefaultFramebuffer() const override { return false; }
    bool IsEs() const override { return es; }
    glm::ivec2 DrawableSize() const override { return {0, 0}; }
    void SwapBuffers() override {}
    std::string Describe() const override {
        return GlStrings([](const char* n) { return reinterpret_cast<void*>(eglGetProcAddress(n)); });
    }
};

// Tries a display: initialise, pick a config for the API, make a 3.3 core or ES 3.0 context current.
bool TryDisplay(EglContext& ctx, EGLDisplay display, bool surfaceless, std::string& error) {
    // Leaves `error` as it was, so the caller reports its default text or the reason the earlier
    // attempt failed.
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error = EglError("eglInitialize");
        return false;
    }
    // Recorded only once eglInitialize has succeeded. From here on a plain `return false` is
    // enough, since the destructor releases the display and whatever else was made.
    ctx.display = display;
    ++DisplayUsers()[display];
    // The bound API is per-thread state that eglCreateContext reads, so it must be chosen before
    // the context is created.
    if (!eglBindAPI(ctx.es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = EglError(ctx.es ? "eglBindAPI(OpenGL ES)" : "eglBindAPI(OpenGL)");
        return false;
    }
    // clang-format off
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, ctx.es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
        EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed and still match nothing, hence the separate test of the count.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        error = EglError("eglChooseConfig");
        return false;
    }
    // clang-format off
    const EGLint desktopAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // clang-format on
    const EGLint* contextAttribs = ctx.es ? esAttribs : desktopAttribs;
    ctx.context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx.context == EGL_NO_CONTEXT) {
        error = EglError(ctx.es ? "eglCreateContext(ES 3.0)" : "eglCreateContext(3.3 core)");
        return false;
    }
    if (!surfaceless) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        ctx.surface = eglCreatePbufferSurface(display, config, pbuffer);
        if (ctx.surface == EGL_NO_SURFACE) {
            error = EglError("eglCreatePbufferSurface");
            return false;
        }
    }
    if (!ctx.MakeCurrent()) {
        error = EglError("eglMakeCurrent");
        return false;
    }
    return true;
}

// Owns the GL context but not the window. The window has to outlive this object, because binding,
// measuring and swapping all use it.
class SdlContext : public GlContext {
public:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlContext() override {
        if (context) Sdl().SDL_GL_DeleteContext(context);
    }
    void* GetProcAddress(const char* name) override { return Sdl().SDL_GL_GetProcAddress(name); }
    bool MakeCurrent() override { return Sdl().SDL_GL_MakeCurrent(window, context) == 0; }
    bool HasDefaultFramebuffer() const override { return true; }
    glm::ivec2 DrawableSize() const override {
        int w = 0, h = 0;
        Sdl().SDL_GL_GetDrawableSize(window, &w, &h);
        return {w, h};
    }
    void SwapBuffers() override { Sdl().SDL_GL_SwapWindow(window); }
    std::string Describe() const override { return GlStrings(Sdl().SDL_GL_GetProcAddress); }
};

}  // namespace

Result<std::unique_ptr<GlContext>> CreateOffscreenContext(GlApi api) {
    using Out = Result<std::unique_ptr<GlContext>>;
    std::string error = "no EGL display";
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Asking without a display returns the client extensions, or null when EGL does not support
    // that query.
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    bool hasSurfaceless = ext && std::string(ext).find("EGL_MESA_platform_surfaceless") != std::string::npos;
    // Surfaceless first: it needs no display server and no window system at all.
    if (getPlatformDisplay && hasSurfaceless) {
        auto ctx = std::make_unique<EglContext>();
        ctx->es = api == GlApi::Es30;
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (TryDisplay(*ctx, d, true, error)) return Out(std::unique_ptr<GlContext>(std::move(ctx)));
    }
    // Starts again with a new object; the surfaceless attempt has already been destroyed at the
    // end of its block, giving back its share of the display.
    auto ctx = std::make_unique<EglContext>();
    ctx->es = api == GlApi::Es30;
    if (TryDisplay(*ctx, eglGetDisplay(EGL_DEFAULT_DISPLAY), false, error)) {
        return Out(std::unique_ptr<GlContext>(std::move(ctx)));
    }
    return Out::Fail("offscreen GL context: " + error);
}

void SetSdlGlAttributes() {
    // SDL picks the window's pixel format when the window is created, so setting these afterwards
    // does not change an existing window.
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Sdl().SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

Result<std::unique_ptr<GlContext>> CreateSdlContext(SDL_Window* window) {
    using Out = Result<std::unique_ptr<GlContext>>;
    if (!window) return Out::Fail("SDL GL context: no window");
    auto ctx = std::make_unique<SdlContext>();
    ctx->window = window;
    ctx->context = Sdl().SDL_GL_CreateContext(window);
    // The half-made SdlContext is dropped here with a null context, which its destructor skips.
    if (!ctx->context) return Out::Fail(std::string("SDL_GL_CreateContext: ") + Sdl().SDL_GetError());
    return Out(std::unique_ptr<GlContext>(std::move(ctx)));
}

}  // namespace giostra::render
