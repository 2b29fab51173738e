#pragma once
// The bridge between scene objects and the renderer. One renderer draws at a time (the window's,
// or an offscreen one for screenshots); with none installed nothing is drawn and game code runs the
// same. A frame of a scene is drawn as: the cameras by depth (each clears its viewport and draws
// the meshes, sprites, particles and lines of the layers it sees), then the screen-space canvases
// over everything, back to front.
//
// Textures of the asset module (giostra::Texture) are uploaded on first use; the texture's
// gpuHandle names the upload, and the release hook frees it when the texture goes away.
//
// Text metrics: UI layout measures text with the UI model's installed measurer. UseFontMetrics(true)
// installs one backed by the FreeType faces the renderer draws with, so wrapping and best fit match
// the pixels. Windowed runs turn it on; headless runs keep the UI model's deterministic fallback,
// and so do their screenshots (taking a picture must not change the run it looks at).
#include <cstdint>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

class Scene;
class Mesh;
namespace giostra {
class Texture;
}

class Graphics {
public:
    /// Draws with `renderer` from now on (null: no drawing). The renderer stays the caller's:
    /// call SetRenderer(nullptr) before destroying it, so its uploads are freed while it lives.
    static void SetRenderer(giostra::render::Renderer* renderer);
    /// The renderer in use, or null.
    static giostra::render::Renderer* renderer();

    /// Real font metrics for UI layout (true) or the UI model's fallback (false, the default).
    static void UseFontMetrics(bool on);
    static bool UsesFontMetrics();

    /// The faces text is drawn with (Roboto regular and bold, and fonts found among the built-in
    /// resources by name); atlas pages live in the current renderer. Null without a renderer.
    static giostra::render::FontLibrary* Fonts();

    /// The renderer's copy of a texture, uploaded now if needed; `repeat` asks for wrapping
    /// coordinates (tiled materials). Empty without a renderer or for an empty texture.
    static giostra::render::TextureHandle TextureFor(const giostra::Texture& texture, bool repeat = false);
    /// The texture's pixels changed in place: the next use uploads them again.
    static void TextureChanged(const giostra::Texture& texture);
    /// The renderer's copy of a mesh, uploaded now if needed.
    static giostra::render::MeshHandle MeshFor(const Mesh& mesh);

    /// Draws a frame of the scene into the renderer's current target.
    static void RenderScene(Scene& scene);
    /// Uploads alive now (for tests and leak checks).
    static int LiveTextureUploads();

    /// No renderer, fallback metrics, nothing uploaded (tests, a fresh run).
    static void Reset();
};
