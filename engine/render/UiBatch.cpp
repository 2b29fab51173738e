/*
 * Collects UI shapes as vertices, indices and draw commands, in the order they are added. Images,
 * text and fills are reduced to quads or fans that end in AddFan, which applies opacity and
 * transform, drops what cannot be seen, and extends the command chosen by CommandFor. Masks and
 * alphas are stacks that affect shapes added between push and pop.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Log.h"
#include "engine/render/Text.h"

namespace giostra::render {

void UiBatch::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    maskStack.clear();
    alphaStack.clear();
}

void UiBatch::PushMask(const Rect& r) {
    // Each entry is already cut by its parents, so the top one alone is the effective clip.
    maskStack.push_back(maskStack.empty() ? r : Intersect(maskStack.back(), r));
}

void UiBatch::PopMask() {
    if (maskStack.empty()) {
        RenderLog("ui: PopMask without a mask");
        return;
    }
    maskStack.pop_back();
}

void UiBatch::PushAlpha(float a) {
    // The product is taken at push time: pushing 0.5 while Alpha() is 0.5 stores 0.25.
    alphaStack.push_back(Alpha() * std::clamp(a, 0.0f, 1.0f));
}

void UiBatch::PopAlpha() {
    if (alphaStack.empty()) {
        RenderLog("ui: PopAlpha without an alpha");
        return;
    }
    alphaStack.pop_back();
}

UiDrawCommand& UiBatch::CommandFor(TextureHandle texture) {
    bool clipped = !maskStack.empty();
    Rect clip = clipped ? maskStack.back() : Rect{};
    if (!commands.empty()) {
        UiDrawCommand& last = commands.back();
        // Only the last command is considered; joining an earlier one would change the drawing
        // order.
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
            return last;
    }
    // The start index is the current end of the index list, so this must run before the shape's
    // indices are inserted. The caller adds the count.
    commands.push_back({texture, clipped, clip, std::uint32_t(indices.size()), 0});
    return commands.back();
}

void UiBatch::AddFan(const glm::vec2* points, const glm::vec2* uvs, int count, Color color,
                     TextureHandle texture, const glm::mat4& transform) {
    if (count < 3) return;
    color.a *= Alpha();
    if (color.a <= 0) return;  // invisible: a faded-out group costs nothing
    glm::vec2 canvas[64];
    count = std::min(count, 64);
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (int i = 0; i < count; ++i) {
        canvas[i] = glm::vec2(transform * glm::vec4(points[i], 0, 1));
        lo = glm::min(lo, canvas[i]);
        hi = glm::max(hi, canvas[i]);
    }
    if (!maskStack.empty()) {
        const Rect& m = maskStack.back();
        // Tests the bounding box of the transformed points. A shape that is partly inside is kept
        // whole, and its command carries the clip.
        if (hi.x <= m.x || lo.x >= m.XMax() || hi.y <= m.y || lo.y >= m.YMax()) return;  // wholly masked
    }
    // Requested only after the early exits, so a dropped shape leaves no empty command behind.
    UiDrawCommand& cmd = CommandFor(texture);
    auto base = std::uint32_t(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back({canvas[i], uvs[i], color});
    // Every triangle shares point 0: four points give (0, 1, 2) and (0, 2, 3), offset by base. The
    // shape must therefore be convex or visible in full from its first point.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {base, base + i, base + i + 1});
    cmd.indexCount += std::uint32_t(count - 2) * 3;
}

void UiBatch::AddQuad(const Rect& r, Color color, TextureHandle texture, const Rect& uv,
                      const glm::mat4& transform) {
    // Also discards the empty cells that AddSliced produces for borders of zero width.
    if (r.width <= 0 || r.height <= 0) return;
    const glm::vec2 p[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    AddFan(p, t, 4, color, texture, transform);
}

void UiBatch::AddRawImage(const Rect& rect, TextureHandle texture, Color color, const Rect& uv,
                          const glm::mat4& transform) {
    AddQuad(rect, color, texture, uv, transform);
}

void UiBatch::AddImage(const UiImage& image) {
    switch (image.type) {
        case ImageType::Sliced:
            // The sprite size is a divisor in AddSliced, so it must be positive.
            if (image.border != glm::vec4(0) && image.spriteSize.x > 0 && image.spriteSize.y > 0) {
                AddSliced(image);
                return;
            }
            break;  // no borders: drawn as a simple image
        case ImageType::Filled:
            AddFilled(image);
            return;
        case ImageType::Simple:
            break;
    }
    Rect r = image.rect;
    if (image.preserveAspect && image.spriteSize.x > 0 && image.spriteSize.y > 0 && r.height > 0) {
        float sprite = image.spriteSize.x / image.spriteSize.y, box = r.width / r.height;
        // A sprite relatively wider than the box keeps the width and is centred vertically: 2:1 in
        // a 100 × 100 box becomes 100 × 50, raised by 25.
        if (sprite > box) {
            float h = r.width / sprite;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        } else {
            float w = r.height * sprite;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        }
    }
    AddQuad(r, image.color, image.texture, image.uv, image.transform);
}

void UiBatch::AddSliced(const UiImage& im) {
    const Rect& r = im.rect;
    float left = im.border.x * im.borderScale, bottom = im.border.y * im.borderScale;
    float right = im.border.z * im.borderScale, top = im.border.w * im.borderScale;
    // Borders wider than the element shrink together, keeping their proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 20 and 40 in a width of 30 give k = 0.5, hence 10 and 20 with no centre
        // column.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.y, r.y + bottom, r.YMax() - top, r.YMax()};
    const Rect& uv = im.uv;
    // Texture cuts use the unscaled border, so borderScale and shrinking resize the corners
    // without changing which texels they show. A border of 8 on a 32-wide sprite cuts at a quarter
    // of the uv width.
    const float us[4] = {uv.x, uv.x + im.border.x / im.spriteSize.x * uv.width,
                         uv.XMax() - im.border.z / im.spriteSize.x * uv.width, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + im.border.y / im.spriteSize.y * uv.height,
                         uv.YMax() - im.border.w / im.spriteSize.y * uv.height, uv.YMax()};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !im.fillCenter) continue;
            AddQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, im.color, im.texture,
                    {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, im.transform);
        }
    }
}

void UiBatch::AddFilled(const UiImage& im) {
    float amount = std::clamp(im.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Rect& r = im.rect;
    const Rect& uv = im.uv;
    if (im.fillMethod == FillMethod::Horizontal) {
        // Rectangle and uv are cropped by the same share, which reveals the image instead of
        // squashing it.
        float w = r.width * amount, uw = uv.width * amount;
        bool fromRight = im.fillOrigin == FillOrigin::Right;
        AddQuad({fromRight ? r.XMax() - w : r.x, r.y, w, r.height}, im.color, im.texture,
                {fromRight ? uv.XMax() - uw : uv.x, uv.y, uw, uv.height}, im.transform);
        return;
    }
    if (im.fillMethod == FillMethod::Vertical) {
        float h = r.height * amount, vh = uv.height * amount;
        bool fromTop = im.fillOrigin == FillOrigin::Top;
        AddQuad({r.x, fromTop ? r.YMax() - h : r.y, r.width, h}, im.color, im.texture,
                {uv.x, fromTop ? uv.YMax() - vh : uv.y, uv.width, vh}, im.transform);
        return;
    }
    // Radial 360: a fan from the centre to the rectangle's outline, from the origin's direction
    // sweeping amount × 360°, through every corner on the way so the outline stays straight.
    glm::vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    glm::vec2 half{r.width * 0.5f, r.height * 0.5f};
    if (half.x <= 0 || half.y <= 0) return;
    // Origins 0 to 3 start at the bottom, right, top and left.
    const float starts[4] = {-glm::half_pi<float>(), 0, glm::half_pi<float>(), glm::pi<float>()};
    float start = starts[std::clamp(im.fillOrigin, 0, 3)];
    float dir = im.fillClockwise ? -1.0f : 1.0f;  // clockwise on a y-up canvas is decreasing angle
    float sweep = amount * glm::two_pi<float>();
    auto outline = [&](float a) {
        glm::vec2 d{std::cos(a), std::sin(a)};
        // Distance to whichever side the ray meets first; the threshold avoids dividing by almost
        // zero.
        float t = std::min(std::abs(d.x) > 1e-7f ? half.x / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-7f ? half.y / std::abs(d.y) : 1e30f);
        return c + d * t;
    };
    std::vector<float> angles{0};
    const float cornerAngle = std::atan2(half.y, half.x);
    const float corners[4] = {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle,
                              glm::two_pi<float>() - cornerAngle};
    for (float k : corners) {
        // Distance from the start to this corner along the sweep direction, in 0 … 2π.
        float d = std::fmod((k - start) * dir + 4 * glm::two_pi<float>(), glm::two_pi<float>());
        // The margins skip corners that coincide with either end, which would only add empty
        // triangles.
        if (d > 1e-5f && d < sweep - 1e-5f) angles.push_back(d);
    }
    std::sort(angles.begin(), angles.end());
    angles.push_back(sweep);
    // At most seven are used: the centre, both ends and four corners. A clockwise quarter of a
    // square from the bottom needs four: centre, bottom middle, lower-left corner and left middle.
    glm::vec2 pts[8], uvs[8];
    int n = 0;
    auto uvOf = [&](glm::vec2 p) {
        return glm::vec2(uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height);
    };
    pts[n] = c;
    uvs[n++] = uvOf(c);
    for (float d : angles) {
        pts[n] = outline(start + dir * d);
        uvs[n] = uvOf(pts[n]);
        ++n;
    }
    // Fan triangles must not depend on the sweep direction for their winding: UI draws both sides.
    AddFan(pts, uvs, n, im.color, im.texture, im.transform);
}

void UiBatch::AddText(const TextLayout& layout, FontLibrary& fonts, const glm::mat4& transform) {
    // Must come before the loop, since a page that has not been uploaded has no texture handle
    // yet. Neighbouring glyphs on the same page then share one command.
    fonts.Flush();
    for (const GlyphQuad& g : layout.glyphs)
        AddQuad(g.rect, g.color, fonts.PageTexture(g.page), g.uv, transform);
}

}  // namespace giostra::render
