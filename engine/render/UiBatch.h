#pragma once
// The UI draw list: quads and fans in canvas units (y up), drawn in submission order with
// per-vertex colour and alpha, grouped into commands by texture and mask.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Types.h"

namespace giostra::render {

class FontLibrary;
struct TextLayout;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Fill origins. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
namespace FillOrigin {
constexpr int Left = 0, Right = 1;
constexpr int Bottom = 0, Top = 1;
constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

/// A UI image element as the UI model describes it.
struct UiImage {
    Rect rect;                ///< local rectangle
    glm::mat4 transform{1};   ///< local → canvas
    TextureHandle texture;    ///< empty: plain colour
    Rect uv{0, 0, 1, 1};      ///< the sprite's part of the texture
    glm::vec2 spriteSize{0};  ///< the sprite's size in pixels (for slicing and aspect)
    glm::vec4 border{0};      ///< slice borders in sprite pixels: left, bottom, right, top
    float borderScale = 1;    ///< canvas units per sprite pixel for the borders
    Color color{1};
    ImageType type = ImageType::Simple;
    bool fillCenter = true;       ///< sliced: draw the middle part
    bool preserveAspect = false;  ///< simple: fit the sprite's aspect inside the rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;       ///< 0 … 1
    bool fillClockwise = true;  ///< radial: direction of the sweep
};

/// One vertex of the UI.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

/// A run of triangles drawn with one texture under one mask.
struct UiDrawCommand {
    TextureHandle texture;  ///< empty: white
    bool clipped = false;   ///< `clip` applies
    Rect clip;              ///< canvas rectangle outside which nothing is drawn
    std::uint32_t firstIndex = 0, indexCount = 0;
};

/// A frame's UI geometry.
class UiBatch {
public:
    void Clear();  ///< empties the batch and its mask and alpha stacks

    void PushMask(const Rect& canvasRect);  ///< clip what follows to the rectangle (nested masks intersect)
    void PopMask();                         ///< end the innermost mask
    void PushAlpha(float alpha);            ///< multiply the alpha of what follows (canvas groups nest)
    void PopAlpha();                        ///< end the innermost alpha

    /// A textured or plain quad.
    void AddQuad(const Rect& rect, Color color, TextureHandle texture = {}, const Rect& uv = {0, 0, 1, 1},
                 const glm::mat4& transform = glm::mat4(1));
    /// An image element: simple, sliced or filled.
    void AddImage(const UiImage& image);
    /// A raw image: a texture (also a render texture's) stretched over the rectangle.
    void AddRawImage(const Rect& rect, TextureHandle texture, Color color = Color(1),
                     const Rect& uv = {0, 0, 1, 1}, const glm::mat4& transform = glm::mat4(1));
    /// Laid-out text; uploads new glyphs of `fonts` first.
    void AddText(const TextLayout& layout, FontLibrary& fonts, const glm::mat4& transform = glm::mat4(1));

    const std::vector<UiVertex>& Vertices() const { return vertices; }       ///< all vertices
    const std::vector<std::uint32_t>& Indices() const { return indices; }    ///< three per triangle
    const std::vector<UiDrawCommand>& Commands() const { return commands; }  ///< in draw order

private:
    // Appends a polygon fan (or quad when four points) from local points with their uvs.
    void AddFan(const glm::vec2* points, const glm::vec2* uvs, int count, Color color, TextureHandle texture,
                const glm::mat4& transform);
    UiDrawCommand& CommandFor(TextureHandle texture);
    void AddSliced(const UiImage& image);
    void AddFilled(const UiImage& image);
    float Alpha() const { return alphaStack.empty() ? 1.0f : alphaStack.back(); }

    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<Rect> maskStack;
    std::vector<float> alphaStack;
};

}  // namespace giostra::render
