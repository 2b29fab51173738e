#pragma once
// Fixed scenes drawn by the screenshot tests and the benchmarks: a UI screen (sliced panel,
// rich text, fill bars, a button, a masked scrolling list, a faded group, a raw image of a
// render texture) and a 3D scene (lit primitives, a textured torus, particles, a line, sprites).
// Everything is generated here and seeded, so each frame is the same on every run.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/render/UiBatch.h"

namespace giostra::render {

/// Procedural textures for the scenes.
PixelBuffer MakeRoundedRect(int size, float radius, Color fill, Color border, float borderWidth);
PixelBuffer MakeChecker(int size, int cells, Color a, Color b);
PixelBuffer MakeStripes(int width, int height, int stripes, Color a, Color b);

/// The UI test screen on the 1080 × 1920 reference canvas.
class UiTestScene {
public:
    static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;
    /// Loads fonts and textures into `renderer`; `listRows` sets the length of the scroll list.
    UiTestScene(Renderer& renderer, int listRows = 8);
    ~UiTestScene();
    bool Ready() const { return ready; }                ///< fonts found and textures made
    const std::string& Error() const { return error; }  ///< why not ready
    /// Builds the batch; the scroll list moves by `scroll` canvas units.
    void Build(UiBatch& batch, float scroll = 70);
    /// Draws the whole screen into the current target.
    void Draw(float scroll = 70);
    /// UI elements the last Build submitted (images, texts, quads).
    int ElementCount() const { return elements; }
    FontLibrary& Fonts() { return fonts; }

private:
    Renderer& renderer;
    FontLibrary fonts;
    UiBatch batch;
    bool ready = false;
    std::string error;
    int listRows;
    int elements = 0;
    TextureHandle rounded, circle, checker;
    RenderTextureHandle preview;
    MeshHandle cube;
};

/// The 3D test scene.
class WorldTestScene {
public:
    explicit WorldTestScene(Renderer& renderer);
    ~WorldTestScene();
    /// Runs the particle effects `seconds` forward in fixed steps (deterministic).
    void Advance(float seconds);
    /// The pass as it stands (camera, light, draws).
    WorldPass Pass() const;
    /// Draws it into the current target.
    void Draw();
    /// Swaps the torus texture (material change at run time).
    void UseAlternateTorusTexture(bool alternate) { alternateTorus = alternate; }

private:
    Renderer& renderer;
    MeshHandle cube, sphere, cylinder, capsule, plane, torus, cone;
    TextureHandle checker, stripes, stripesAlt, spriteTexture;
    ParticleSystem confetti, sparks, bubbles;
    bool alternateTorus = false;
};

}  // namespace giostra::render
