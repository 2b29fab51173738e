#pragma once
// OpenGL 3.3 core contexts: offscreen through EGL (Mesa's surfaceless platform, no display
// server), or on an SDL2 window. The renderer only sees this interface.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Result.h"

struct SDL_Window;

namespace giostra::render {

/// A GL context the renderer can draw with.
class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void* GetProcAddress(const char* name) = 0;  ///< a GL entry point, or null
    virtual bool MakeCurrent() = 0;                      ///< bind to this thread
    virtual bool HasDefaultFramebuffer() const = 0;      ///< false: offscreen, draw to a render target
    virtual glm::ivec2 DrawableSize() const = 0;         ///< window pixels ((0, 0) offscreen)
    virtual void SwapBuffers() = 0;                      ///< show the frame (no-op offscreen)
    virtual std::string Describe() const = 0;            ///< vendor, renderer and version strings
    virtual bool IsEs() const { return false; }          ///< OpenGL ES 3 rather than desktop GL
};

/// Which API an offscreen context speaks.
enum class GlApi {
    Desktop33,  ///< OpenGL 3.3 core (the desktop build)
    Es30,       ///< OpenGL ES 3.0 (what phones have; the shaders get a "#version 300 es" line)
};

/// An offscreen context through EGL (surfaceless, else a pbuffer).
Result<std::unique_ptr<GlContext>> CreateOffscreenContext(GlApi api = GlApi::Desktop33);

/// Sets the SDL GL attributes (3.3 core, depth, stencil); call before creating the window.
void SetSdlGlAttributes();
/// A context on a window made with SDL_WINDOW_OPENGL (after SetSdlGlAttributes). The window
/// stays the caller's.
Result<std::unique_ptr<GlContext>> CreateSdlContext(SDL_Window* window);

}  // namespace giostra::render
