#pragma once
// A small software painter for the generated art: shapes are signed distance functions, filled
// with one pixel of anti-aliasing, composited in premultiplied float RGBA. Everything here is
// plain arithmetic on one thread, so the same recipe gives the same pixels on every run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// A colour with straight (not premultiplied) alpha, channels 0 … 1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

/// Parses "#rrggbb" or "#rrggbbaa"; an unparsable text yields magenta so the mistake shows.
Color ParseHex(const std::string& hex);
/// Linear mix of two colours (t = 0 gives a).
Color Mix(Color a, Color b, float t);
/// Towards white by t.
Color Lighten(Color c, float t);
/// Towards black by t.
Color Darken(Color c, float t);
/// The same colour with another alpha.
Color WithAlpha(Color c, float a);

/// A 2D point.
struct Vec {
    float x = 0, y = 0;
};

/// A shape: signed distance in pixels (negative inside) and a bounding box that contains it.
struct Shape {
    std::function<float(float, float)> sdf;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// Rounded rectangle by centre, half sizes and corner radius.
Shape RoundRect(float cx, float cy, float hw, float hh, float radius);
/// Circle by centre and radius.
Shape Circle(float cx, float cy, float r);
/// Axis-aligned ellipse (distance approximated, exact enough for one pixel of smoothing).
Shape Ellipse(float cx, float cy, float rx, float ry);
/// A stroke between two points with round caps.
Shape Capsule(Vec a, Vec b, float r);
/// A closed polygon (any winding, may be concave).
Shape Polygon(std::vector<Vec> points);
/// A regular star with n points.
Shape Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
/// A regular polygon with n corners, rounded by radius.
Shape RegularPolygon(float cx, float cy, float r, int sides, float rotation, float rounding);
/// A heart centred on (cx, cy), size = half width.
Shape Heart(float cx, float cy, float size);
/// The shape rotated by radians around a point.
Shape Rotate(Shape s, float cx, float cy, float radians);
/// The shape grown (positive) or shrunk (negative) by d pixels.
Shape Grow(Shape s, float d);
/// Only the outline band of width w centred on the edge.
Shape Ring(Shape s, float w);
/// Union of two shapes.
Shape Union(Shape a, Shape b);
/// a without b.
Shape Subtract(Shape a, Shape b);
/// Where a and b overlap.
Shape Intersect(Shape a, Shape b);
/// The shape moved by (dx, dy).
Shape Translate(Shape s, float dx, float dy);

/// How a fill is coloured at a point.
using Paint = std::function<Color(float, float)>;
/// One colour everywhere.
Paint Solid(Color c);
/// A gradient from c0 at y0 to c1 at y1.
Paint Vertical(float y0, Color c0, float y1, Color c1);
/// A gradient from c0 at the centre to c1 at radius r.
Paint Radial(float cx, float cy, float r, Color c0, Color c1);

/// A single-channel coverage bitmap, 0 … 1 (text and blurred shadows).
struct Mask {
    int width = 0, height = 0;
    std::vector<float> a;
    float At(int x, int y) const { return a[static_cast<size_t>(y) * width + x]; }
};

/// A premultiplied RGBA float image.
class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Fills a shape with a paint and a global opacity.
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
    /// Fills a shape with one colour.
    void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }
    /// A soft drop shadow of the shape, offset and blurred by radius pixels.
    void Shadow(const Shape& shape, float dx, float dy, float blur, Color c);
    /// Paints a coverage mask at (x, y) with a colour.
    void PaintMask(const Mask& m, int x, int y, Color c);
    /// Composites another canvas of any size at (x, y).
    void Draw(const Canvas& layer, int x, int y, float opacity = 1);
    /// 8-bit straight-alpha RGBA, rows top to bottom.
    std::vector<std::uint8_t> ToRGBA8() const;
    /// The premultiplied pixel at (x, y): r, g, b, a.
    const float* Pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }

private:
    void Blend(size_t i, Color c, float coverage);
    int width_, height_;
    std::vector<float> px_;
};

/// The coverage of a shape rendered into a mask of the canvas size.
Mask ShapeMask(const Shape& s, int width, int height);
/// Three box blurs in a row: close to a gaussian of the given radius.
void BlurMask(Mask& m, float radius);
/// Grows a mask by r pixels (a disc-shaped maximum), for text outlines.
Mask DilateMask(const Mask& m, int r);

}  // namespace assetgen
