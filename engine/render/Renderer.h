#pragma once
// The renderer interface the scene layer draws through, its per-frame draw data, and the
// backends: OpenGL (over an offscreen EGL or an SDL window context) and a null one that only
// records what it was asked to draw.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Particles.h"
#include "engine/render/Result.h"
#include "engine/render/Types.h"

namespace giostra::render {

class GlContext;
class UiBatch;
struct MeshData;

/// What a mesh looks like: colour, main texture (tiled and offset), light response. Held by
/// value in each draw, so swapping a texture or colour takes effect on the next frame.
struct Material {
    Color color{1};
    TextureHandle mainTexture;  ///< empty: white
    glm::vec2 tiling{1, 1}, offset{0, 0};
    Color emission{0, 0, 0, 0};  ///< added after lighting
    bool unlit = false;          ///< ignore the light
    bool transparent = false;    ///< alpha blended, drawn after opaque meshes
    bool curvedWorld = false;    ///< bend by the global vector "_Curvature"
    bool doubleSided = false;    ///< draw back faces too
};

/// The sun: one directional light and the ambient term.
struct Lighting {
    glm::vec3 direction = glm::normalize(glm::vec3(0.3f, -1, 0.5f));  ///< the way the light travels
    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.35f, 0.35f, 0.4f, 1};
};

/// A mesh placed in the world.
struct MeshDraw {
    MeshHandle mesh;
    glm::mat4 model{1};
    Material material;
    int sortingOrder = 0;  ///< transparent meshes: order among transparent things
};

/// A 2D sprite placed in the world (on the x–y plane of its model matrix).
struct SpriteDraw {
    TextureHandle texture;
    Rect uv{0, 0, 1, 1};
    glm::vec2 size{1, 1};  ///< world units
    glm::vec2 pivot{0.5f, 0.5f};
    glm::mat4 model{1};
    Color color{1};
    int sortingOrder = 0;  ///< higher draws on top; ties: farther first
    bool flipX = false, flipY = false;
};

enum class BlendMode { Alpha, Additive };

/// Camera-facing quads of a particle effect.
struct ParticleDraw {
    std::vector<Billboard> billboards;  ///< world space
    TextureHandle texture;              ///< empty: a soft round dot
    BlendMode blend = BlendMode::Alpha;
    int sortingOrder = 0;
};

/// A line through points, facing the camera.
struct LineDraw {
    std::vector<glm::vec3> points;  ///< world space
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1}, endColor{1};
    bool loop = false;  ///< join the last point to the first
    TextureHandle texture;
    int sortingOrder = 0;
};

/// What one camera sees in a frame.
struct WorldPass {
    Camera camera;
    Lighting lighting;
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<ParticleDraw> particles;
    std::vector<LineDraw> lines;
};

/// One entry of the back-to-front queue of blended things.
struct BlendedItem {
    enum Kind { Mesh, Sprite, Particles, Line } kind;
    size_t index;  ///< into the pass's list of that kind
    int sortingOrder;
    float depth;  ///< distance in front of the camera
};

/// Blended things of a pass in drawing order: sorting order, then farther first, then as submitted.
std::vector<BlendedItem> BlendedQueue(const WorldPass& pass);

/// Vertices of a camera-facing line strip: two per point (left, right), with colour and width
/// blended along the line's length.
struct LineVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};
std::vector<LineVertex> BuildLineStrip(const LineDraw& line, glm::vec3 cameraPosition);

/// A draw the null renderer saw, in order.
struct DrawRecord {
    enum Kind { Clear, Ui, Mesh, Sprite, Particles, Line } kind = Clear;
    TextureHandle texture;
    MeshHandle mesh;
    bool clipped = false;
    Rect clip;
    int count = 0;  ///< triangles for UI and meshes, quads for particles, points for lines
    Color color{1};
    int sortingOrder = 0;
};

/// The drawing backend.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Uploads RGBA pixels (rows top first); empty handle if the pixels are empty.
    virtual TextureHandle CreateTexture(const PixelBuffer& pixels, const TextureSettings& settings = {}) = 0;
    /// Replaces a texture's pixels (the size may change); false for a stale handle.
    virtual bool UpdateTexture(TextureHandle texture, const PixelBuffer& pixels) = 0;
    /// Frees a texture; stale handles are ignored.
    virtual void DestroyTexture(TextureHandle texture) = 0;
    /// Pixel size of a texture; (0, 0) for a stale handle.
    virtual glm::ivec2 TextureSize(TextureHandle texture) const = 0;

    /// An offscreen target with a depth buffer; draw into it, then draw its colour as a texture.
    virtual RenderTextureHandle CreateRenderTexture(int width, int height) = 0;
    /// The render texture's colour buffer as a texture.
    virtual TextureHandle ColorTexture(RenderTextureHandle target) const = 0;
    virtual void DestroyRenderTexture(RenderTextureHandle target) = 0;  ///< frees a render texture

    virtual MeshHandle CreateMesh(const MeshData& mesh) = 0;  ///< uploads a mesh
    virtual void DestroyMesh(MeshHandle mesh) = 0;            ///< frees a mesh

    /// Sets a global shader vector by name (e.g. "_Curvature"), read by every shader that uses it.
    void SetGlobalVector(const std::string& name, glm::vec4 value) { globals[name] = value; }
    /// The global vector, (0, 0, 0, 0) when never set.
    glm::vec4 GlobalVector(const std::string& name) const;

    /// Starts drawing into the screen (empty handle) or a render texture.
    virtual void BeginTarget(RenderTextureHandle target = {}) = 0;
    /// Pixel size of the current target.
    virtual glm::ivec2 TargetSize() const = 0;
    /// Fills the current target with a colour and clears its depth.
    virtual void Clear(Color color) = 0;
    /// Draws one camera's view into the current target.
    virtual void DrawWorld(const WorldPass& pass) = 0;
    /// Draws a UI batch over the current target; the canvas of the given size fills the target.
    virtual void DrawUi(const UiBatch& batch, glm::vec2 canvasSize) = 0;
    /// Reads the current target's pixels back (rows top first).
    virtual PixelBuffer ReadPixels() = 0;
    /// Shows the frame (windows swap buffers; offscreen waits until drawing is done).
    virtual void Present() = 0;
    /// Resizes the screen target (offscreen) or follows the window's drawable size.
    virtual void ResizeScreen(int width, int height) = 0;

protected:
    std::map<std::string, glm::vec4, std::less<>> globals;
};

/// The null backend: handles and sizes behave as with GL, draws are recorded, nothing is drawn.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int screenWidth = 540, int screenHeight = 960);
    ~NullRenderer() override;

    TextureHandle CreateTexture(const PixelBuffer& pixels, const TextureSettings& settings = {}) override;
    bool UpdateTexture(TextureHandle texture, const PixelBuffer& pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    glm::ivec2 TextureSize(TextureHandle texture) const override;
    RenderTextureHandle CreateRenderTexture(int width, int height) override;
    TextureHandle ColorTexture(RenderTextureHandle target) const override;
    void DestroyRenderTexture(RenderTextureHandle target) override;
    MeshHandle CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshHandle mesh) override;
    void BeginTarget(RenderTextureHandle target = {}) override;
    glm::ivec2 TargetSize() const override;
    void Clear(Color color) override;
    void DrawWorld(const WorldPass& pass) override;
    void DrawUi(const UiBatch& batch, glm::vec2 canvasSize) override;
    PixelBuffer ReadPixels() override;  ///< the last clear colour over the target's size
    void Present() override;
    void ResizeScreen(int width, int height) override;

    const std::vector<DrawRecord>& Records() const { return records; }  ///< draws since the last reset
    void ResetRecords() { records.clear(); }                            ///< forget recorded draws
    int LiveTextures() const;                                           ///< textures not destroyed
    int LiveMeshes() const;                                             ///< meshes not destroyed

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    std::vector<DrawRecord> records;
};

/// The OpenGL backend on a current context. With no default framebuffer (offscreen), the
/// screen is an internal render target of the given size. Fails if the GL functions or the
/// shaders are not available.
Result<std::unique_ptr<Renderer>> CreateGlRenderer(GlContext& context, int screenWidth, int screenHeight);

}  // namespace giostra::render
