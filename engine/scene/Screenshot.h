#pragma once
// Screenshots of the active scene: the current frame rendered again, offscreen, at a fixed size
// (540 × 960 by default) and written as a PNG. With a window open the window's renderer draws
// into an offscreen target; headless, an offscreen OpenGL context (EGL, surfaceless on Mesa) is
// made on first use and kept for the rest of the process.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Result.h"

class Scene;

class Screenshot {
public:
    static constexpr int kWidth = 540, kHeight = 960;

    /// The scene drawn at the given size (the active scene when null).
    static giostra::render::Result<giostra::render::PixelBuffer> Capture(Scene* scene = nullptr,
                                                                         int width = kWidth,
                                                                         int height = kHeight);
    /// Captures the active scene and writes it to `file` (replaced whole, or not at all).
    static giostra::render::Status Save(const std::string& file, int width = kWidth, int height = kHeight);
    /// The process's offscreen renderer (made on first use), or why there is none.
    static giostra::render::Result<giostra::render::Renderer*> OffscreenRenderer();
    /// Adds the driver command "screenshot FILE".
    static void RegisterCommand();
};
