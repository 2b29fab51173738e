/*
 * Builds shapes as closures that return a signed distance, combines them by wrapping one closure
 * in another, and turns distance into pixel coverage when a canvas or mask is filled. Each shape
 * carries a bounding box and the fill loops visit only pixels inside it, so a wrapper that moves
 * or enlarges a shape must do the same to its box. Colours arrive with straight alpha, are
 * premultiplied in Blend, stay premultiplied in px_ while layers are composited, and are divided
 * back in ToRGBA8. Shadows take a side path: the shape becomes a Mask, is blurred, and is then
 * painted in one colour.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Len(float x, float y) {
    return std::sqrt(x * x + y * y);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color ParseHex(const std::string& hex) {
    const Color bad{1, 0, 1, 1};
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return bad;
    // Alpha starts at 1 so the seven-character form comes out opaque: "#ff8000" fills only ch[0]
    // to ch[2], while a nine-character text also overwrites ch[3].
    float ch[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return bad;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Lighten(Color c, float t) {
    // The white target carries c's own alpha, so the mix moves only the colour channels and leaves
    // transparency alone; Darken does the same with black.
    return Mix(c, {1, 1, 1, c.a}, t);
}
Color Darken(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Shape RoundRect(float cx, float cy, float hw, float hh, float radius) {
    // The radius cannot exceed the shorter half side, otherwise the inner rectangle below would
    // get a negative size. Half sizes 50 and 10 with radius 30 give radius 10, a pill.
    radius = std::min({radius, hw, hh});
    return {[=](float x, float y) {
                // q is the offset from the corner of the rectangle left after taking the radius
                // off each side. Outside it the length of the positive parts rounds the corner;
                // inside it the larger negative part counts. With half sizes 10 and radius 2, the
                // centre gives q = -8 on both axes, so -8 - 2 = -10, the true distance to the
                // edge.
                float qx = std::fabs(x - cx) - (hw - radius), qy = std::fabs(y - cy) - (hh - radius);
                return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
                       radius;
            },
            cx - hw - 1, cy - hh - 1, cx + hw + 1, cy + hh + 1};
}

Shape Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return Len(x - cx, y - cy) - r; }, cx - r - 1, cy - r - 1, cx + r + 1,
            cy + r + 1};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                float nx = (x - cx) / rx, ny = (y - cy) / ry;
                float k = Len(nx, ny);
                // Distance scaled by the gradient length keeps the edge one pixel soft on both axes.
                float gx = nx / rx, gy = ny / ry;
                float g = Len(gx, gy);
                // At the centre the gradient vanishes and the division below would be 0 / 0, so
                // the shorter radius stands in as the depth.
                if (g < 1e-6f) return -std::min(rx, ry);
                // With equal radii r this is exact: k is d / r and g is k / r, so the result
                // reduces to d - r.
                return (k - 1) * k / g;
            },
            cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1};
}

Shape Capsule(Vec a, Vec b, float r) {
    return {[=](float x, float y) {
                float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
                // h is the position of the nearest point along the segment, clamped so that points
                // past an end measure to that end, which makes the caps round. The lower bound on
                // the divisor lets a and b coincide, and the result is then a circle.
                float h = Clamp01((px * bx + py * by) / std::max(bx * bx + by * by, 1e-6f));
                return Len(px - bx * h, py - by * h) - r;
            },
            std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::max(a.x, b.x) + r + 1,
            std::max(a.y, b.y) + r + 1};
}

Shape Polygon(std::vector<Vec> v) {
    // The box starts inverted so the first point sets all four sides. An empty list leaves it
    // inverted, and a fill then visits no pixels.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {[v](float x, float y) {
                float d = 1e30f;
                bool inside = false;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                    float wx = x - v[i].x, wy = y - v[i].y;
                    float h = Clamp01((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f));
                    d = std::min(d, Len(wx - ex * h, wy - ey * h));
                    // Even-odd test: each edge crossed to the right of the point flips the state,
                    // so winding does not matter. Comparing both ends with the same strict >
                    // counts a shared vertex once and skips horizontal edges, which keeps the
                    // divisor in the crossing formula away from zero.
                    if ((v[i].y > y) != (v[j].y > y) &&
                        x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            x0 - 1, y0 - 1, x1 + 1, y1 + 1};
}

Shape Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first tip at the top, because y grows downwards.
        // Outer and inner vertices alternate, so 5 points make ten vertices 36 degrees apart.
        float ang = rotation - std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / points;
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r});
    }
    return Polygon(std::move(v));
}

Shape RegularPolygon(float cx, float cy, float r, int sides, float rotation, float rounding) {
    std::vector<Vec> v;
    // The corners are pulled in by the rounding and Grow pushes the edge back out, which rounds
    // them because distance outside a corner spreads in a circle. With r = 50 and rounding 8 the
    // vertices sit at 42 and the tips still reach 50.
    float inner = r - rounding;
    for (int i = 0; i < sides; ++i) {
        float ang = rotation - std::numbers::pi_v<float> / 2 + i * 2 * std::numbers::pi_v<float> / sides;
        v.push_back({cx + std::cos(ang) * inner, cy + std::sin(ang) * inner});
    }
    return Grow(Polygon(std::move(v)), rounding);
}

Shape Heart(float cx, float cy, float size) {
    std::vector<Vec> v;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
        float t = i * 2 * std::numbers::pi_v<float> / n;
        // The curve's x runs from -16 to 16, so dividing by 16 makes size the half width. Its y
        // points upwards and is flipped for the canvas; adding 2 shifts it towards the middle, as
        // the bottom tip lies at -17 and lands 15/16 of size below cy.
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        v.push_back({cx + x / 16 * size, cy - (y + 2) / 16 * size});
    }
    return Polygon(std::move(v));
}

Shape Rotate(Shape s, float cx, float cy, float radians) {
    float c = std::cos(radians), sn = std::sin(radians);
    auto f = s.sdf;
    // The rotated box: the box of the four rotated corners.
    float xs[4] = {s.x0, s.x1, s.x1, s.x0}, ys[4] = {s.y0, s.y0, s.y1, s.y1};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        float dx = xs[i] - cx, dy = ys[i] - cy;
        float rx = cx + dx * c - dy * sn, ry = cy + dx * sn + dy * c;
        x0 = std::min(x0, rx), y0 = std::min(y0, ry), x1 = std::max(x1, rx), y1 = std::max(y1, ry);
    }
    return {[=](float x, float y) {
                float dx = x - cx, dy = y - cy;
                // The query point is turned by the opposite angle and looked up in the unrotated
                // shape. Rotation preserves distances, so the edge stays as soft as before; the
                // box above is turned forwards instead.
                return f(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
            },
            x0, y0, x1, y1};
}

Shape Grow(Shape s, float d) {
    auto f = s.sdf;
    return {[=](float x, float y) { return f(x, y) - d; }, s.x0 - d, s.y0 - d, s.x1 + d, s.y1 + d};
}

Shape Ring(Shape s, float w) {
    auto f = s.sdf;
    // The absolute distance is zero on the old edge, so taking off w / 2 leaves a band with half
    // its width on either side: w = 4 reaches 2 pixels in and 2 out.
    return {[=](float x, float y) { return std::fabs(f(x, y)) - w / 2; }, s.x0 - w, s.y0 - w, s.x1 + w,
            s.y1 + w};
}

Shape Union(Shape a, Shape b) {
    auto fa = a.sdf, fb = b.sdf;
    return {[=](float x, float y) { return std::min(fa(x, y), fb(x, y)); }, std::min(a.x0, b.x0),
            std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape Subtract(Shape a, Shape b) {
    auto fa = a.sdf, fb = b.sdf;
    // Negating b's distance swaps its inside and outside. Cutting cannot extend a, so a's box
    // still holds the result.
    return {[=](float x, float y) { return std::max(fa(x, y), -fb(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape Intersect(Shape a, Shape b) {
    auto fa = a.sdf, fb = b.sdf;
    return {[=](float x, float y) { return std::max(fa(x, y), fb(x, y)); }, std::max(a.x0, b.x0),
            std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Translate(Shape s, float dx, float dy) {
    auto f = s.sdf;
    return {[=](float x, float y) { return f(x - dx, y - dy); }, s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy};
}

Paint Solid(Color c) {
    return [c](float, float) { return c; };
}

Paint Vertical(float y0, Color c0, float y1, Color c1) {
    // Rows before y0 keep c0 and rows past y1 keep c1 thanks to the clamp. The two positions must
    // differ, since their difference is the divisor.
    return [=](float, float y) { return Mix(c0, c1, Clamp01((y - y0) / (y1 - y0))); };
}

Paint Radial(float cx, float cy, float r, Color c0, Color c1) {
    return [=](float x, float y) { return Mix(c0, c1, Clamp01(Len(x - cx, y - cy) / r)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Canvas::Blend(size_t i, Color c, float coverage) {
    // Source-over blending: the incoming colour is straight and gets multiplied by a, while the
    // stored pixel is already premultiplied and is only scaled by what shows through. White at a =
    // 0.5 over opaque black gives 0.5 in each colour channel and alpha 0.5 + 0.5 = 1.
    float a = c.a * coverage;
    if (a <= 0) return;
    float* p = &px_[i * 4];
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    // The box is clipped to the canvas, so shapes may hang over any side. The upper bounds are
    // exclusive, hence the extra 1 after rounding up.
    int x0 = std::max(0, static_cast<int>(std::floor(shape.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(shape.y0)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(shape.x1)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(shape.y1)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Distance is sampled at the pixel centre: 0 gives half coverage, -0.5 or deeper gives
            // full, 0.5 or farther gives none. This soft edge reaches beyond the shape's outline,
            // which is why the basic shapes pad their boxes by a pixel.
            float cov = Clamp01(0.5f - shape.sdf(fx, fy));
            if (cov <= 0) continue;
            Blend(static_cast<size_t>(y) * width_ + x, paint(fx, fy), cov * opacity);
        }
    }
}

Mask ShapeMask(const Shape& s, int width, int height) {
    Mask m{width, height, std::vector<float>(static_cast<size_t>(width) * height, 0.0f)};
    int x0 = std::max(0, static_cast<int>(std::floor(s.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.y0)));
    int x1 = std::min(width, static_cast<int>(std::ceil(s.x1)) + 1);
    int y1 = std::min(height, static_cast<int>(std::ceil(s.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            m.a[static_cast<size_t>(y) * width + x] = Clamp01(0.5f - s.sdf(x + 0.5f, y + 0.5f));
    return m;
}

namespace {

// One box blur pass along rows (stride 1) or columns (stride width), with a running sum.
void BoxPass(std::vector<float>& a, int w, int h, int r, bool rows) {
    int n = rows ? w : h, lines = rows ? h : w;
    size_t step = rows ? 1 : static_cast<size_t>(w);
    std::vector<float> line(static_cast<size_t>(n));
    float norm = 1.0f / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        size_t base = rows ? static_cast<size_t>(l) * w : static_cast<size_t>(l);
        // The line is copied out first because results overwrite a while the running sum still has
        // to subtract original values.
        for (int i = 0; i < n; ++i) line[i] = a[base + i * step];
        float sum = 0;
        // The first window covers -r to r, and samples beyond the border count as zero. The
        // divisor stays the full window size, so coverage fades near the image border.
        for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[i] : 0;
        for (int i = 0; i < n; ++i) {
            a[base + i * step] = sum * norm;
            // Slides the window one step: with r = 2 at i = 3 it covers 1 to 5, then drops 1 and
            // takes in 6. The cost per pixel therefore does not depend on the radius.
            int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= line[out];
            if (in < n) sum += line[in];
        }
    }
}

}  // namespace

void BlurMask(Mask& m, float radius) {
    // The requested radius is spread over three passes: 12 gives a box radius of 7. The minimum of
    // 1 means that even a radius of 0 softens the mask slightly.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(m.a, m.width, m.height, r, true);
        BoxPass(m.a, m.width, m.height, r, false);
    }
}

Mask DilateMask(const Mask& m, int r) {
    Mask out{m.width, m.height, std::vector<float>(m.a.size(), 0.0f)};
    // The disc's offsets are collected once and reused for each pixel; r = 1 gives five, the
    // centre and its four direct neighbours.
    std::vector<std::pair<int, int>> offsets;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) offsets.push_back({dx, dy});
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            float best = 0;
            for (auto [dx, dy] : offsets) {
                int sx = x + dx, sy = y + dy;
                if (sx < 0 || sy < 0 || sx >= m.width || sy >= m.height) continue;
                best = std::max(best, m.At(sx, sy));
                // Coverage does not go above 1, so the search can stop at the first full sample.
                if (best >= 1) break;
            }
            out.a[static_cast<size_t>(y) * m.width + x] = best;
        }
    }
    return out;
}

void Canvas::Shadow(const Shape& shape, float dx, float dy, float blur, Color c) {
    // The mask has the size of the whole canvas, not of the shape, so the blur has room to spread.
    // Call this before filling the shape itself, or the shadow lands on top of it.
    Mask m = ShapeMask(Translate(shape, dx, dy), width_, height_);
    BlurMask(m, blur);
    PaintMask(m, 0, 0, c);
}

void Canvas::PaintMask(const Mask& m, int ox, int oy, Color c) {
    for (int y = 0; y < m.height; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < m.width; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            float a = m.At(x, y);
            if (a > 0) Blend(static_cast<size_t>(ty) * width_ + tx, c, a);
        }
    }
}

void Canvas::Draw(const Canvas& layer, int ox, int oy, float opacity) {
    for (int y = 0; y < layer.height_; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < layer.width_; ++x) {
            int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            const float* s = layer.Pixel(x, y);
            float a = s[3] * opacity;
            if (a <= 0) continue;
            float* p = &px_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            float k = 1 - a;
            // The layer's colours are already multiplied by its alpha, so they are scaled by
            // opacity alone; using a here would apply that alpha twice.
            p[0] = s[0] * opacity + p[0] * k;
            p[1] = s[1] * opacity + p[1] * k;
            p[2] = s[2] * opacity + p[2] * k;
            p[3] = a + p[3] * k;
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRGBA8() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    // Rounding by adding a half: lround is a library call, and this loop runs for every pixel.
    auto to8 = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i) {
        const float* p = &px_[i * 4];
        std::uint8_t* o = &out[i * 4];
        float a = Clamp01(p[3]);
        // Fully transparent pixels keep the zeros the vector was created with, which also avoids
        // dividing by zero. Elsewhere a stored 0.25 at alpha 0.5 is divided back to 0.5 and
        // written as 128.
        if (a <= 0) continue;
        float inv = a >= 1 ? 1.0f : 1.0f / a;
        o[0] = to8(p[0] * inv), o[1] = to8(p[1] * inv), o[2] = to8(p[2] * inv), o[3] = to8(a);
    }
    return out;
}

}  // namespace assetgen
