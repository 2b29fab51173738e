/*
 * Turns one JSON entry into a finished picture: DrawSprite looks up the entry's recipe name in the
 * Recipes table, checks the pixel size, bundles entry, palette, time and size into a Ctx and runs
 * the matching function. Each recipe opens a canvas of that size, reads its options through the
 * Ctx with its own defaults, sizes its geometry as fractions of the canvas and paints back to
 * front, so the order of Fill calls decides what covers what. Larger y is lower on the canvas, and
 * sizes given to RoundRect and Ellipse are half-extents. Raised, Ball, Leaf and Glyph are shared
 * building blocks that recipes call on their own canvas. No state survives a call except two
 * lookup tables built on first use, so the same entry, palette and time give the same drawing
 * steps.
 */
#include "tools/assetgen/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite{1, 1, 1, 1};

// The values of one catalogue line, with the recipe's defaults.
struct Ctx {
    // Both references point at the arguments of DrawSprite, so a Ctx must not be kept beyond the
    // call that made it.
    const nlohmann::json& e;
    const Palette& pal;
    // Animation position, meant to run from 0 to 1. The periodic recipes look the same at both
    // ends, so a strip of frames can loop. Nothing clamps it, and the explosion's fade would turn
    // negative beyond 1.
    float t;
    int w, h;
    // Returns the default both when the key is absent and when its value is not a string, so a
    // label must be quoted: "label": "5" is read, while "label": 5 gives the default.
    std::string Str(const char* key, const std::string& def) const {
        auto it = e.find(key);
        return (it != e.end() && it->is_string()) ? it->get<std::string>() : def;
    }
    // Accepts whole and fractional JSON numbers alike; a quoted number counts as a string and
    // yields the default.
    float Num(const char* key, float def) const {
        auto it = e.find(key);
        return (it != e.end() && it->is_number()) ? it->get<float>() : def;
    }
    // The default goes through the same palette lookup as a value from the entry, so recipes can
    // name their fallback colours by palette key.
    Color Col(const char* key, const std::string& def) const { return pal.Get(Str(key, def)); }
    // The shorter edge, used as the common scale for shadows, margins and round motifs, so a wide
    // sprite does not get larger decorations than a square one of the same height.
    float side() const { return static_cast<float>(std::min(w, h)); }
    // The room kept around an element for its shadow.
    float margin() const { return pal.ShadowBlur(side()) * 1.6f + pal.ShadowOffset(side()); }
};

// Middle of the shape's horizontal extent. Together with Cy it lets text and highlights follow a
// body that was shifted to make room for a shadow or lip.
float Cx(const Shape& s) {
    return (s.x0 + s.x1) / 2;
}
float Cy(const Shape& s) {
    return (s.y0 + s.y1) / 2;
}

// The house look of a raised element: a soft shadow, a darker lip below, a body lit from above and
// a gloss on its upper half. Every button, badge, piece and tile goes through here.
void Raised(Canvas& c, const Palette& pal, const Shape& body, Color base, float side, float lip) {
    // The shadow is moved down by the lip as well, because the lip lowers the bottom edge of the
    // element; without it the lip would hide most of the shadow.
    c.Shadow(body, 0, pal.ShadowOffset(side) + lip, pal.ShadowBlur(side), pal.ShadowColor());
    // A copy of the body moved down by lip and painted first, so the body then hides all but a
    // strip at the bottom. A lip of 0 skips it, as Icon does for its flat discs.
    if (lip > 0) c.Fill(Translate(body, 0, lip), Darken(base, 0.25f));
    c.Fill(body, Vertical(body.y0, Lighten(base, 0.22f), body.y1, Darken(base, 0.04f)));
    float bw = body.x1 - body.x0, bh = body.y1 - body.y0;
    // The gloss is an ellipse clipped to a slightly shrunken body, which leaves a thin unglossed
    // rim. For a body 100 high the ellipse is centred at 12 and reaches 42 further down, ending at
    // 54, while the gradient has already dropped to 4% white at 50, so its lower edge hardly
    // shows.
    Shape gloss =
        Intersect(Grow(body, -side * 0.03f), Ellipse(Cx(body), body.y0 + bh * 0.12f, bw * 0.62f, bh * 0.42f));
    c.Fill(gloss, Vertical(body.y0, WithAlpha(kWhite, 0.30f), body.y0 + bh * 0.5f, WithAlpha(kWhite, 0.04f)));
}

// A flat card: soft shadow, body, optional thin border.
void Card(Canvas& c, const Palette& pal, const Shape& body, const Paint& fill, float side) {
    c.Shadow(body, 0, pal.ShadowOffset(side), pal.ShadowBlur(side), pal.ShadowColor());
    c.Fill(body, fill);
}

// A sphere-like disc: radial light from the upper left and a small specular spot.
void Ball(Canvas& c, float cx, float cy, float r, Color base) {
    // The gradient centre sits about 0.53r from the middle, so the far rim is about 1.53r away. A
    // gradient radius of 1.5r therefore reaches its darkest tone almost exactly at the lower right
    // edge. No shadow is drawn here; callers that want one must draw it before the ball.
    c.Fill(Circle(cx, cy, r),
           Radial(cx - r * 0.35f, cy - r * 0.4f, r * 1.5f, Lighten(base, 0.45f), Darken(base, 0.35f)));
    c.Fill(Ellipse(cx - r * 0.35f, cy - r * 0.42f, r * 0.28f, r * 0.18f), WithAlpha(kWhite, 0.55f));
}

// ---- glyphs for icons: white symbols inside a box of size s centred on (x, y) ----

void Glyph(Canvas& c, const std::string& g, float x, float y, float s, Color col, Color back) {
    float k = s / 100.0f;  // glyphs are designed on a 100-unit box
    // Maps design coordinates to pixels with (50, 50) landing on (x, y). With s = 200 the factor k
    // is 2, so the design point (60, 50) ends up 20 pixels right of the centre. The helpers below
    // use the same mapping and also scale their radii by k.
    auto P = [&](float px, float py) { return Vec{x + (px - 50) * k, y + (py - 50) * k}; };
    auto cap = [&](float ax, float ay, float bx, float by, float r) {
        c.Fill(Capsule(P(ax, ay), P(bx, by), r * k), col);
    };
    // Takes a centre and half-sizes in design units: rr(50, 58, 15, 32, 4) covers x from 35 to 65
    // and y from 26 to 90.
    auto rr = [&](float cx, float cy, float hw, float hh, float r) {
        return RoundRect(x + (cx - 50) * k, y + (cy - 50) * k, hw * k, hh * k, r * k);
    };
    auto circ = [&](float cx, float cy, float r) {
        return Circle(x + (cx - 50) * k, y + (cy - 50) * k, r * k);
    };
    auto poly = [&](std::initializer_list<std::pair<float, float>> pts) {
        std::vector<Vec> v;
        for (auto [px, py] : pts) v.push_back(P(px, py));
        return Polygon(v);
    };
    if (g == "podium") {
        // The three steps have different heights but share a base line at 90: 58 + 32, 70 + 20 and
        // 76 + 14.
        c.Fill(rr(50, 58, 15, 32, 4), col);
        c.Fill(rr(22, 70, 13, 20, 4), col);
        c.Fill(rr(78, 76, 13, 14, 4), col);
        c.Fill(Star(x, y + (10 - 50) * k, 10 * k, 4.5f * k, 5), col);
    } else if (g == "flag") {
        cap(24, 14, 24, 90, 5);
        c.Fill(poly({{28, 16}, {54, 10}, {80, 18}, {80, 52}, {54, 44}, {28, 50}}), col);
    } else if (g == "clock") {
        c.Fill(Ring(circ(50, 50, 36), 9 * k), col);
        cap(50, 50, 50, 28, 5);
        cap(50, 50, 66, 58, 5);
    } else if (g == "star") {
        c.Fill(Grow(Star(x, y + 3 * k, 38 * k, 17 * k, 5), 3 * k), col);
    } else if (g == "heart") {
        c.Fill(Heart(x, y, 36 * k), col);
    } else if (g == "question" || g == "info" || g == "text") {
        // Icon handles "text" itself with the entry's label and never passes it on, so the empty
        // string is reached only when a Button names it as its icon.
        std::string text = g == "question" ? "?" : (g == "info" ? "i" : "");
        TextStyle st;
        st.size = 80 * k;
        st.color = col;
        DrawText(c, text, x, y, 80 * k, 80 * k, st);
    } else if (g == "book") {
        c.Fill(poly({{14, 24}, {46, 30}, {46, 84}, {14, 78}}), col);
        c.Fill(poly({{54, 30}, {86, 24}, {86, 78}, {54, 84}}), col);
    } else if (g == "coin") {
        c.Fill(Ring(circ(50, 50, 34), 9 * k), col);
        c.Fill(Star(x, y + 2 * k, 16 * k, 7 * k, 5), col);
    } else if (g == "ticket") {
        Shape t = rr(50, 50, 40, 26, 6);
        // The notch circles are centred at 10 and 90, exactly on the left and right edges of the
        // card (50 ± 40), so each bites out a half disc.
        t = Subtract(t, circ(10, 50, 9));
        t = Subtract(t, circ(90, 50, 9));
        c.Fill(t, col);
        for (int i = 0; i < 4; ++i) c.Fill(rr(64, 32 + i * 12, 1.8f, 3.5f, 1.5f), back);
    } else if (g == "house") {
        c.Fill(poly({{50, 12}, {90, 48}, {78, 48}, {78, 86}, {22, 86}, {22, 48}, {10, 48}}), col);
        c.Fill(rr(50, 72, 9, 14, 3), back);
    } else if (g == "gamepad") {
        Shape pad = Union(rr(50, 52, 40, 22, 18), Union(circ(24, 64, 16), circ(76, 64, 16)));
        c.Fill(pad, col);
        c.Fill(rr(28, 52, 11, 3.5f, 2), back);
        c.Fill(rr(28, 52, 3.5f, 11, 2), back);
        c.Fill(circ(70, 46, 5), back);
        c.Fill(circ(80, 56, 5), back);
    } else if (g == "lock") {
        // The clip rectangle ends at y = 54 and the body starts at 42, so both legs of the shackle
        // run into the body without a gap.
        c.Fill(Intersect(Ring(circ(50, 40, 20), 9 * k), rr(50, 30, 30, 24, 0)), col);
        c.Fill(rr(50, 64, 28, 22, 6), col);
        c.Fill(circ(50, 62, 6), back);
    } else if (g == "speaker") {
        c.Fill(poly({{14, 38}, {32, 38}, {54, 18}, {54, 82}, {32, 62}, {14, 62}}), col);
        // Each ring is clipped to a rectangle on its right, from x = 62 for the inner and x = 68
        // for the outer one, leaving two arcs that open away from the speaker cone.
        c.Fill(Intersect(Ring(circ(52, 50, 20), 7 * k), rr(80, 50, 18, 40, 0)), col);
        c.Fill(Intersect(Ring(circ(52, 50, 34), 7 * k), rr(84, 50, 16, 44, 0)), col);
    } else if (g == "close") {
        cap(26, 26, 74, 74, 8);
        cap(74, 26, 26, 74, 8);
    } else if (g == "back" || g == "forward") {
        // One drawing serves both arrows: the x values are mirrored about 50, so 60 and 32 become
        // 40 and 68.
        bool b = g == "back";
        cap(b ? 60 : 40, 22, b ? 32 : 68, 50, 8);
        cap(b ? 32 : 68, 50, b ? 60 : 40, 78, 8);
    } else if (g == "menu") {
        for (int i = 0; i < 3; ++i) cap(22, 28 + i * 22.0f, 78, 28 + i * 22.0f, 7);
    } else if (g == "check") {
        cap(20, 52, 42, 74, 8);
        cap(42, 74, 80, 30, 8);
    } else if (g == "gift") {
        c.Fill(rr(50, 62, 36, 26, 4), col);
        c.Fill(rr(50, 36, 40, 9, 3), col);
        c.Fill(rr(50, 58, 5, 34, 0), back);
        c.Fill(Ring(Ellipse(x - 10 * k, y - 22 * k, 10 * k, 7 * k), 5 * k), col);
        c.Fill(Ring(Ellipse(x + 10 * k, y - 22 * k, 10 * k, 7 * k), 5 * k), col);
    } else if (g == "play") {
        c.Fill(Grow(poly({{36, 24}, {76, 50}, {36, 76}}), 5 * k), col);
    } else if (g == "pause") {
        cap(38, 26, 38, 74, 8);
        cap(62, 26, 62, 74, 8);
    } else if (g == "people") {
        c.Fill(circ(36, 36, 12), col);
        c.Fill(circ(66, 40, 10), col);
        // The rounded bodies extend below the second rectangle, which cuts them off flat at y = 88
        // here and at 86 for the smaller figure.
        c.Fill(Intersect(rr(36, 78, 24, 26, 22), rr(36, 70, 30, 18, 0)), col);
        c.Fill(Intersect(rr(66, 78, 19, 22, 18), rr(66, 70, 24, 16, 0)), col);
    } else if (g == "trophy") {
        // The circle is cut at y = 20 to form the bowl, and the bar covering 14 to 30 overlaps
        // that cut and becomes the rim.
        c.Fill(Union(Intersect(circ(50, 30, 28), rr(50, 44, 30, 24, 0)), rr(50, 22, 28, 8, 3)), col);
        c.Fill(Ring(circ(22, 36, 10), 6 * k), col);
        c.Fill(Ring(circ(78, 36, 10), 6 * k), col);
        c.Fill(rr(50, 66, 6, 10, 2), col);
        c.Fill(rr(50, 82, 20, 6, 3), col);
    } else if (g == "tilt") {
        // Frame and screen turn by the same angle, about 20 degrees, around the glyph's centre.
        // They must stay in step or the screen would no longer lie parallel inside the frame.
        c.Fill(Rotate(rr(50, 50, 20, 34, 6), x, y, -0.35f), col);
        c.Fill(Rotate(rr(50, 50, 14, 26, 3), x, y, -0.35f), back);
    }
}

// ---- the recipes ----

Canvas Panel(const Ctx& x) {
    Canvas c(x.w, x.h);
    float m = x.margin();
    float hw = x.w / 2.0f - m, hh = x.h / 2.0f - m;
    float r = x.pal.Corner(std::min(hw, hh) * 2);
    // The body is raised by half the shadow offset so that body and shadow together look centred
    // on the canvas. Button, Icon and Badge make the same correction.
    Shape body = RoundRect(x.w / 2.0f, x.h / 2.0f - x.pal.ShadowOffset(x.side()) / 2, hw, hh, r);
    Color fill = x.Col("color", "white");
    Card(c, x.pal, body, Vertical(body.y0, fill, body.y1, Darken(fill, 0.04f)), x.side());
    std::string header = x.Str("header", "");
    if (!header.empty()) {
        // The band takes at most a quarter of the body's height, since hh is already half of it.
        // With hh = 150 the limit is 75, so the default of 96 is cut to 75; a headerHeight of 60
        // would be kept.
        float bandH = std::min(hh * 0.5f, x.Num("headerHeight", 96));
        // Intersecting with the body gives the band the panel's rounded top corners. The rectangle
        // is 2 pixels wider on each side, so the body alone decides where the band ends and no
        // seam shows along the edges.
        Shape band = Intersect(body, RoundRect(x.w / 2.0f, body.y0 + bandH / 2, hw + 2, bandH / 2, 0));
        // The header value is both the switch for the band and its colour name; the text inside it
        // still comes from "label".
        Color hc = x.pal.Get(header);
        c.Fill(band, Vertical(body.y0, Lighten(hc, 0.15f), body.y0 + bandH, hc));
        TextStyle st;
        st.size = bandH * 0.5f;
        st.shadow = 2;
        std::string label = x.Str("label", "");
        DrawText(c, label, x.w / 2.0f, body.y0 + bandH / 2, hw * 1.7f, bandH * 0.8f, st);
    } else if (x.e.contains("label")) {
        TextStyle st;
        st.size = x.Num("textSize", hh * 0.35f);
        st.color = x.Col("textColor", "ink");
        DrawText(c, x.Str("label", ""), x.w / 2.0f, Cy(body), hw * 1.6f, hh * 1.4f, st);
    }
    // Drawn last so that it also runs over the header band. The key's presence alone turns it on;
    // a value that is not a string gives a greyLight border.
    if (x.e.contains("border")) c.Fill(Ring(Grow(body, -3), 4), x.Col("border", "greyLight"));
    return c;
}

Canvas Button(const Ctx& x) {
    Canvas c(x.w, x.h);
    float m = x.margin();
    float lip = x.h * 0.06f;
    // The lip is taken off the height before halving, and the body is then moved up by lip / 2.
    // Leaving margin and shadow aside, a height of 100 gives lip 6, hh 47 and a body from 0 to 94,
    // with the lip filling the last 6 pixels.
    float hw = x.w / 2.0f - m, hh = (x.h - lip) / 2.0f - m;
    Shape body = RoundRect(x.w / 2.0f, x.h / 2.0f - lip / 2 - x.pal.ShadowOffset(x.side()) / 2, hw, hh,
                           x.pal.Corner(hh * 2));
    Color base = x.Col("color", "orange");
    Raised(c, x.pal, body, base, x.side(), lip);
    std::string icon = x.Str("icon", "");
    float textX = Cx(body), textW = hw * 1.7f;
    if (!icon.empty()) {
        // The icon sits near the left end and the text gives up room for it. With hh = 40 the icon
        // is 48 wide and centred 49.6 from the left edge, while the text centre moves right by
        // 21.6 and its width shrinks by 48.
        float is = hh * 1.2f;
        Glyph(c, icon, body.x0 + hh + is * 0.2f, Cy(body), is, kWhite, base);
        textX += is * 0.45f, textW -= is;
    }
    TextStyle st;
    st.size = hh * 0.95f;
    st.color = x.Col("textColor", "white");
    // The floor of 2 pixels keeps the text shadow visible on small buttons; the proportional part
    // takes over once hh exceeds about 33.
    st.shadow = std::max(2.0f, hh * 0.06f);
    st.shadowColor = WithAlpha(Darken(base, 0.5f), 0.45f);
    st.maxLines = 1;
    DrawText(c, x.Str("label", ""), textX, Cy(body), textW, hh * 1.3f, st);
    return c;
}

Canvas Icon(const Ctx& x) {
    Canvas c(x.w, x.h);
    float m = x.margin();
    float r = x.side() / 2 - m;
    Color base = x.Col("color", "orange");
    std::string shape = x.Str("shape", "circle");
    float cy = x.h / 2.0f - x.pal.ShadowOffset(x.side()) / 2;
    // With shape "none" there is no body or shadow. The glyph then defaults to orange instead of
    // white and is drawn at 2r instead of 1.25r, because it no longer has to fit inside a disc.
    if (shape != "none") {
        Shape body = shape == "square" ? RoundRect(x.w / 2.0f, cy, r, r, x.pal.Corner(r * 2))
                                       : Circle(x.w / 2.0f, cy, r);
        Raised(c, x.pal, body, base, x.side(), 0);
        c.Fill(Ring(Grow(body, -r * 0.05f), r * 0.04f), WithAlpha(kWhite, 0.35f));
    }
    Color gc = x.Col("glyphColor", shape == "none" ? "orange" : "white");
    std::string g = x.Str("glyph", "star");
    // "text" replaces the symbol with the entry's label, which is why this case must be caught
    // before calling Glyph.
    if (g == "text") {
        TextStyle st;
        st.size = r * 1.1f;
        st.color = gc;
        DrawText(c, x.Str("label", ""), x.w / 2.0f, cy, r * 1.4f, r * 1.3f, st);
    } else {
        Glyph(c, g, x.w / 2.0f, cy, r * (shape == "none" ? 2.0f : 1.25f), gc, base);
    }
    return c;
}

Canvas Badge(const Ctx& x) {
    Canvas c(x.w, x.h);
    float m = x.margin();
    float cy = x.h / 2.0f - x.pal.ShadowOffset(x.side()) / 2;
    Color base = x.Col("color", "red");
    // A badge more than 1.3 times as wide as it is high becomes a pill, whose corner radius equals
    // its half height so the ends are half circles. A canvas of 140 × 100 gives a pill; 120 × 100
    // gives a circle based on the shorter side.
    Shape body = x.w > x.h * 1.3f ? RoundRect(x.w / 2.0f, cy, x.w / 2.0f - m, x.h / 2.0f - m, x.h / 2.0f - m)
                                  : Circle(x.w / 2.0f, cy, x.side() / 2 - m);
    float bh = body.y1 - body.y0;
    c.Shadow(body, 0, x.pal.ShadowOffset(x.side()), x.pal.ShadowBlur(x.side()), x.pal.ShadowColor());
    c.Fill(body, kWhite);
    // The white body stays visible as a rim around the coloured shape drawn inside it. A body 100
    // high leaves a rim of 7 pixels.
    Shape inner = Grow(body, -bh * 0.07f);
    c.Fill(inner, Vertical(inner.y0, Lighten(base, 0.2f), inner.y1, base));
    TextStyle st;
    st.size = bh * 0.5f;
    st.shadow = 2;
    st.shadowColor = WithAlpha(Darken(base, 0.5f), 0.4f);
    st.maxLines = 1;
    DrawText(c, x.Str("label", ""), Cx(body), Cy(body), (body.x1 - body.x0) * 0.72f, bh * 0.6f, st);
    return c;
}

// Sizes are direct fractions of the shorter side and do not use margin(). The disc ends at 0.9 of
// it, which leaves the room its shadow needs.
Canvas Medal(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f;
    Color base = x.Col("color", "gold"), rim = x.Col("rim", "goldDark");
    Color ribbon = x.Col("ribbon", "blue");
    // The sign of dir mirrors the strap about the centre line. Each lower end crosses to the other
    // side by 0.08s, so the straps overlap; the left one is darker and painted first, so the right
    // one appears to lie in front.
    auto strap = [&](float dir) {
        return Polygon({{cx + dir * s * 0.04f, s * 0.04f},
                        {cx + dir * s * 0.26f, s * 0.04f},
                        {cx + dir * s * 0.12f, s * 0.5f},
                        {cx - dir * s * 0.08f, s * 0.5f}});
    };
    c.Fill(strap(-1), Darken(ribbon, 0.15f));
    c.Fill(strap(1), ribbon);
    float r = s * 0.3f, cy = s * 0.6f;
    // The disc spans 0.3s to 0.9s and is painted after the straps, which end at 0.5s, so it hides
    // their cut lower ends.
    Shape disc = Circle(cx, cy, r);
    c.Shadow(disc, 0, s * 0.03f, s * 0.04f, x.pal.ShadowColor());
    c.Fill(disc, rim);
    c.Fill(Circle(cx, cy, r * 0.84f),
           Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.2f, Lighten(base, 0.4f), base));
    c.Fill(Ring(Circle(cx, cy, r * 0.7f), r * 0.04f), WithAlpha(rim, 0.7f));
    TextStyle st;
    st.size = r;
    st.color = Darken(rim, 0.2f);
    st.maxLines = 1;
    DrawText(c, x.Str("label", "1"), cx, cy, r * 1.2f, r * 1.2f, st);
    return c;
}

// A rectangle whose top and bottom edges wave, for flags and banners.
Shape WavyQuad(float xa, float xb, float ya, float yb, float amp, float phase, float length) {
    std::vector<Vec> v;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        float px = xa + (xb - xa) * i / n;
        v.push_back({px, ya + amp * std::sin(phase + px / length * 2 * kPi)});
    }
    // The lower edge is walked from right to left, continuing from where the upper edge ended.
    // Walking it left to right would make the outline cross itself.
    for (int i = n; i >= 0; --i) {
        float px = xa + (xb - xa) * i / n;
        v.push_back({px, yb + amp * std::sin(phase + px / length * 2 * kPi)});
    }
    return Polygon(v);
}

Canvas Flag(const Ctx& x) {
    Canvas c(x.w, x.h);
    std::vector<Color> cols;
    if (x.e.contains("colors"))
        for (auto& n : x.e["colors"]) cols.push_back(x.pal.Get(n.get<std::string>()));
    if (cols.empty()) cols = {x.pal.Get("green"), x.pal.Get("white"), x.pal.Get("red")};
    bool vertical = x.Str("stripes", "vertical") == "vertical";
    float m = x.margin();
    float poleX = m + x.w * 0.04f;
    float fx0 = poleX + x.w * 0.025f, fx1 = x.w - m, fy0 = m + x.h * 0.06f, fy1 = fy0 + (x.h - 2 * m) * 0.62f;
    // The phase makes one full turn as t goes from 0 to 1, so the last frame leads back into the
    // first. The cloth shows slightly more than one wave, since the wavelength is 0.9 of its
    // width.
    float amp = x.h * 0.035f, len = (fx1 - fx0) * 0.9f, ph = x.t * 2 * kPi;
    Shape whole = WavyQuad(fx0, fx1, fy0, fy1, amp, ph, len);
    c.Shadow(whole, 0, x.pal.ShadowOffset(x.side()), x.pal.ShadowBlur(x.side()), x.pal.ShadowColor());
    size_t n = cols.size();
    for (size_t i = 0; i < n; ++i) {
        // Each stripe after the first begins half a pixel early, so it overlaps its neighbour and
        // the soft edges do not let the background show through. With three stripes on 300 pixels
        // the second one runs from 99.5 to 200. Both layouts use the same wave settings as the
        // whole outline.
        Shape part = vertical ? WavyQuad(fx0 + (fx1 - fx0) * i / n - (i ? 0.5f : 0),
                                         fx0 + (fx1 - fx0) * (i + 1) / n, fy0, fy1, amp, ph, len)
                              : WavyQuad(fx0, fx1, fy0 + (fy1 - fy0) * i / n - (i ? 0.5f : 0),
                                         fy0 + (fy1 - fy0) * (i + 1) / n, amp, ph, len);
        c.Fill(part, cols[i]);
    }
    // Folds: light and shade following the wave.
    Paint folds = [&](float px, float) {
        float s = std::cos(ph + px / len * 2 * kPi);
        return s > 0 ? WithAlpha(kWhite, 0.16f * s) : WithAlpha({0, 0, 0, 1}, -0.14f * s);
    };
    c.Fill(whole, folds);
    Shape pole = RoundRect(poleX, x.h / 2.0f, x.w * 0.018f, x.h / 2.0f - m, x.w * 0.018f);
    c.Fill(pole, Vertical(0, x.pal.Get("silver"), static_cast<float>(x.h), x.pal.Get("silverDark")));
    Ball(c, poleX, m + x.w * 0.018f, x.w * 0.03f, x.pal.Get("gold"));
    return c;
}

Canvas Butterfly(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f;
    Color a = x.Col("color", "orange"), b = x.Col("color2", "yellow");
    // The width factor is 1 at t = 0, shrinks to 0.1 at t = 0.5 and returns to 1 at t = 1. It
    // never reaches 0, so the wings do not vanish.
    float flap = 0.55f + 0.45f * std::cos(x.t * 2 * kPi);  // wing width through a flap
    auto wing = [&](float dir, float oy, float rx, float ry, float ang) {
        // The wing's centre moves inwards together with its width. Before rotation its inner edge
        // lies 0.15 of its half width beyond the centre line, so the wings stay attached to the
        // body at every stage of the flap.
        float wx = cx + dir * rx * flap * 0.85f;
        return Rotate(Ellipse(wx, cy + oy, rx * flap, ry), wx, cy + oy, dir * ang);
    };
    Shape upper = Union(wing(-1, -s * 0.12f, s * 0.24f, s * 0.18f, 0.5f),
                        wing(1, -s * 0.12f, s * 0.24f, s * 0.18f, -0.5f));
    Shape lower = Union(wing(-1, s * 0.13f, s * 0.17f, s * 0.13f, -0.5f),
                        wing(1, s * 0.13f, s * 0.17f, s * 0.13f, 0.5f));
    Shape all = Union(upper, lower);
    c.Shadow(all, 0, s * 0.03f, s * 0.04f, x.pal.ShadowColor());
    // A slightly larger dark copy of all wings goes down first, and the coloured wings then leave
    // its edge visible as an outline.
    c.Fill(Grow(all, s * 0.015f), Darken(a, 0.45f));
    c.Fill(lower, Radial(cx, cy, s * 0.4f, b, Darken(a, 0.05f)));
    c.Fill(upper, Radial(cx, cy, s * 0.45f, b, a));
    // The wing spots scale and move with flap so they stay on the wings, while the antennae keep
    // their place because they belong to the body.
    for (float dir : {-1.0f, 1.0f}) {
        c.Fill(Circle(cx + dir * s * 0.28f * flap, cy - s * 0.16f, s * 0.05f * flap),
               WithAlpha(kWhite, 0.85f));
        c.Fill(Circle(cx + dir * s * 0.18f * flap, cy + s * 0.17f, s * 0.035f * flap),
               WithAlpha(kWhite, 0.75f));
        c.Fill(
            Capsule({cx + dir * s * 0.02f, cy - s * 0.2f}, {cx + dir * s * 0.11f, cy - s * 0.36f}, s * 0.01f),
            x.pal.Get("ink"));
        c.Fill(Circle(cx + dir * s * 0.11f, cy - s * 0.36f, s * 0.025f), x.pal.Get("ink"));
    }
    c.Fill(Capsule({cx, cy - s * 0.2f}, {cx, cy + s * 0.22f}, s * 0.035f),
           Vertical(cy - s * 0.2f, x.pal.Get("inkSoft"), cy + s * 0.2f, x.pal.Get("ink")));
    return c;
}

Canvas Flower(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f;
    // The count loses any fraction and must be at least 1, since the rotation and the petal
    // spacing divide by it.
    int petals = static_cast<int>(x.Num("petals", 8));
    Color pc = x.Col("color", "white"), center = x.Col("center", "yellow");
    // Over one cycle the flower turns by a single petal spacing, which looks the same as the
    // starting position. With 8 petals that is 45 degrees. The "rotation" option is in radians.
    float rot = x.Num("rotation", 0) + x.t * 2 * kPi / petals;
    float pr = s * 0.42f - x.margin() * 0.5f;
    Shape all = Circle(cx, cy, pr * 0.3f);
    std::vector<Shape> ps;
    for (int i = 0; i < petals; ++i) {
        float ang = rot + i * 2 * kPi / petals;
        float px = cx + std::cos(ang) * pr * 0.55f, py = cy + std::sin(ang) * pr * 0.55f;
        // Petals are centred at 0.55pr with a half length of 0.47pr, so they run from 0.08pr to
        // 1.02pr along their axis. Their inner ends disappear under the centre disc of radius
        // 0.28pr painted later.
        Shape p = Rotate(Ellipse(px, py, pr * 0.47f, pr * 0.22f), px, py, ang);
        ps.push_back(p);
        all = Union(all, p);
    }
    // One shadow for the union of all petals, drawn before them; a shadow per petal would darken
    // the petals already painted.
    c.Shadow(all, 0, s * 0.025f, s * 0.035f, x.pal.ShadowColor());
    for (auto& p : ps) {
        c.Fill(p, Radial(cx, cy, pr, Darken(pc, 0.12f), pc));
        c.Fill(Ring(p, s * 0.006f), WithAlpha(Darken(pc, 0.25f), 0.5f));
    }
    c.Fill(Circle(cx, cy, pr * 0.28f), Radial(cx - pr * 0.08f, cy - pr * 0.08f, pr * 0.32f,
                                              Lighten(center, 0.35f), Darken(center, 0.12f)));
    for (int i = 0; i < 10; ++i) {
        // Steps of 2.4 radians, close to the golden angle, with a radius growing by the square
        // root spread the dots evenly without visible rows. The first lies about 0.04pr from the
        // middle and the last about 0.18pr, well inside the centre disc.
        float ang = i * 2.4f, rr = pr * 0.18f * std::sqrt((i + 0.5f) / 10);
        c.Fill(Circle(cx + std::cos(ang) * rr, cy + std::sin(ang) * rr, pr * 0.025f),
               WithAlpha(Darken(center, 0.4f), 0.6f));
    }
    return c;
}

Canvas Coin(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f - s * 0.02f;
    Color base = x.Col("color", "gold"), rim = x.Col("rim", "goldDark");
    float r = s / 2 - x.margin();
    // A cycle is half a turn, and the absolute value makes the back look like the front, so t = 0
    // and t = 1 match. At t = 0.5 the cosine is 0 and the floor of 0.08 keeps a thin edge visible
    // instead of an ellipse without width.
    float sx = std::max(0.08f, std::fabs(std::cos(x.t * kPi)));  // spin: the disc narrows and turns
    Shape disc = Ellipse(cx, cy, r * sx, r);
    c.Shadow(disc, 0, s * 0.03f, s * 0.04f, x.pal.ShadowColor());
    c.Fill(Translate(disc, 0, s * 0.025f), Darken(rim, 0.2f));
    c.Fill(disc, rim);
    Shape face = Ellipse(cx, cy, r * 0.82f * sx, r * 0.82f);
    c.Fill(face, Radial(cx - r * 0.3f * sx, cy - r * 0.35f, r * 1.3f, Lighten(base, 0.45f), base));
    c.Fill(Ring(Ellipse(cx, cy, r * 0.68f * sx, r * 0.68f), r * 0.05f), WithAlpha(rim, 0.6f));
    // The symbol is left out while the coin is seen nearly edge-on, which is roughly from t = 0.37
    // to t = 0.63.
    if (sx > 0.4f) {
        std::string label = x.Str("label", "");
        if (label.empty()) {
            Shape st = Star(cx, cy + r * 0.04f, r * 0.45f, r * 0.2f, 5);
            // Embossed: a light edge below, the star in the rim colour.
            c.Fill(Translate(st, 0, r * 0.05f), WithAlpha(Lighten(base, 0.6f), 0.9f));
            c.Fill(st, Vertical(st.y0, rim, st.y1, Lighten(rim, 0.15f)));
        } else {
            TextStyle ts;
            ts.size = r;
            ts.color = Darken(rim, 0.25f);
            ts.maxLines = 1;
            DrawText(c, label, cx, cy, r * 1.1f * sx, r, ts);
        }
    }
    // The highlight narrows and shifts with the spin, and clipping to the disc keeps it from
    // spilling past the edge.
    c.Fill(Intersect(disc, Ellipse(cx - r * 0.3f * sx, cy - r * 0.5f, r * 0.5f * sx, r * 0.25f)),
           WithAlpha(kWhite, 0.3f));
    return c;
}

Canvas Cup(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f;
    Color base = x.Col("color", "gold"), dark = x.Col("rim", "goldDark");
    Shape bowl = Union(Intersect(Ellipse(cx, s * 0.3f, s * 0.3f, s * 0.34f),
                                 RoundRect(cx, s * 0.46f, s * 0.32f, s * 0.2f, 0)),
                       RoundRect(cx, s * 0.16f, s * 0.3f, s * 0.05f, s * 0.02f));
    Shape handles = Union(Ring(Circle(cx - s * 0.3f, s * 0.34f, s * 0.1f), s * 0.04f),
                          Ring(Circle(cx + s * 0.3f, s * 0.34f, s * 0.1f), s * 0.04f));
    // Stem and bases overlap slightly so that no gap opens between them: the stem ends at 0.78s,
    // the upper base covers 0.76s to 0.84s and the lower one starts at 0.82s.
    Shape stem = RoundRect(cx, s * 0.7f, s * 0.05f, s * 0.08f, s * 0.02f);
    Shape base1 = RoundRect(cx, s * 0.8f, s * 0.16f, s * 0.04f, s * 0.02f);
    Shape base2 = RoundRect(cx, s * 0.87f, s * 0.22f, s * 0.05f, s * 0.025f);
    Shape all = Union(Union(bowl, handles), Union(stem, Union(base1, base2)));
    c.Shadow(all, 0, s * 0.03f, s * 0.04f, x.pal.ShadowColor());
    // Imitates a shiny cylinder. k runs from 0 at the left to 1 at the right, the brightest line
    // is at 0.35, and the mix towards the dark colour reaches about 46% at the left and 85% at the
    // right edge. It captures locals by reference, so it may be used only within this function.
    Paint metal = [&](float px, float) {
        float k = (px - (cx - s * 0.3f)) / (s * 0.6f);
        return Mix(Lighten(base, 0.45f), dark, std::clamp(std::fabs(k - 0.35f) * 1.3f, 0.0f, 1.0f));
    };
    c.Fill(handles, dark);
    c.Fill(bowl, metal);
    c.Fill(stem, dark);
    c.Fill(base1, metal);
    c.Fill(base2, Vertical(s * 0.82f, x.pal.Get("ink"), s * 0.92f, Darken(x.pal.Get("ink"), 0.3f)));
    c.Fill(Star(cx, s * 0.36f, s * 0.1f, s * 0.045f, 5), Lighten(base, 0.6f));
    c.Fill(Ellipse(cx, s * 0.16f, s * 0.26f, s * 0.025f), Darken(dark, 0.15f));
    return c;
}

Canvas Robot(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f;
    Color body = x.Col("color", "white"), accent = x.Col("accent", "orange"), eye = x.Col("eyes", "sky");
    Color steel = x.pal.Get("greyLight"), ink = x.pal.Get("navy");
    // The raised arm swings 0.35 radians, about 20 degrees, to either side and is back in its
    // middle position at t = 0, 0.5 and 1.
    float wave = std::sin(x.t * 2 * kPi) * 0.35f;
    Shape head = RoundRect(cx, s * 0.33f, s * 0.25f, s * 0.19f, s * 0.09f);
    Shape torso = RoundRect(cx, s * 0.7f, s * 0.17f, s * 0.15f, s * 0.07f);
    Shape armL = Capsule({cx - s * 0.19f, s * 0.64f}, {cx - s * 0.32f, s * 0.8f}, s * 0.045f);
    // The rotation centre is the capsule's first end, the shoulder, so that end stays fixed while
    // the rest swings.
    Shape armR = Rotate(Capsule({cx + s * 0.19f, s * 0.64f}, {cx + s * 0.33f, s * 0.46f}, s * 0.045f),
                        cx + s * 0.19f, s * 0.64f, wave);
    Shape ears = Union(RoundRect(cx - s * 0.27f, s * 0.34f, s * 0.035f, s * 0.07f, s * 0.03f),
                       RoundRect(cx + s * 0.27f, s * 0.34f, s * 0.035f, s * 0.07f, s * 0.03f));
    // All large parts share one shadow painted before them. The parts then follow from back to
    // front: ears and arms go before torso and head, which cover their joints.
    Shape all = Union(Union(head, torso), Union(Union(armL, armR), ears));
    c.Shadow(all, 0, s * 0.03f, s * 0.04f, x.pal.ShadowColor());
    c.Fill(Capsule({cx, s * 0.14f}, {cx, s * 0.07f}, s * 0.012f), x.pal.Get("silverDark"));
    Ball(c, cx, s * 0.065f, s * 0.035f, accent);
    c.Fill(ears, accent);
    c.Fill(armL, Vertical(s * 0.6f, body, s * 0.85f, steel));
    c.Fill(armR, Vertical(s * 0.4f, body, s * 0.7f, steel));
    c.Fill(Circle(cx - s * 0.32f, s * 0.8f, s * 0.05f), accent);
    // The hand is computed separately from armR but uses the same shoulder point and the same
    // wave, so a change to either has to be made in both places.
    Vec hand = {cx + s * 0.19f + (s * 0.14f) * std::cos(-0.9f + wave),
                s * 0.64f + (s * 0.14f) * std::sin(-0.9f + wave) - s * 0.04f};
    c.Fill(Circle(hand.x, hand.y, s * 0.05f), accent);
    c.Fill(Capsule({cx, s * 0.52f}, {cx, s * 0.56f}, s * 0.05f), steel);
    c.Fill(torso, Vertical(s * 0.55f, body, s * 0.85f, steel));
    c.Fill(RoundRect(cx, s * 0.7f, s * 0.09f, s * 0.07f, s * 0.03f), Lighten(accent, 0.1f));
    c.Fill(Heart(cx, s * 0.7f, s * 0.04f), kWhite);
    c.Fill(head, Vertical(s * 0.14f, body, s * 0.52f, steel));
    Shape visor = RoundRect(cx, s * 0.34f, s * 0.19f, s * 0.12f, s * 0.07f);
    c.Fill(visor, Vertical(s * 0.22f, Lighten(ink, 0.12f), s * 0.46f, ink));
    for (float dir : {-1.0f, 1.0f}) {
        float ex = cx + dir * s * 0.085f, ey = s * 0.32f;
        c.Fill(Circle(ex, ey, s * 0.05f), WithAlpha(eye, 0.3f));
        // The clip rectangle ends 0.02s below the eye's centre while the circle reaches 0.036s,
        // which cuts the eye flat at the bottom.
        c.Fill(Intersect(Circle(ex, ey, s * 0.036f), RoundRect(ex, ey - s * 0.01f, s * 0.05f, s * 0.03f, 0)),
               eye);
    }
    // Only the part of the ring below 0.39s survives the clip, turning a full circle into a
    // smiling mouth.
    c.Fill(Intersect(Ring(Circle(cx, s * 0.36f, s * 0.055f), s * 0.014f),
                     RoundRect(cx, s * 0.42f, s * 0.07f, s * 0.03f, 0)),
           eye);
    c.Fill(Intersect(visor, Ellipse(cx - s * 0.08f, s * 0.24f, s * 0.12f, s * 0.04f)),
           WithAlpha(kWhite, 0.18f));
    return c;
}

// A piece drawn as a raised shape: circle, square, diamond, triangle, hexagon, star, heart, drop.
Shape PieceShape(const std::string& shape, float cx, float cy, float r) {
    if (shape == "square") return RoundRect(cx, cy, r * 0.86f, r * 0.86f, r * 0.3f);
    if (shape == "diamond") return RegularPolygon(cx, cy, r * 1.05f, 4, 0, r * 0.15f);
    if (shape == "triangle") return RegularPolygon(cx, cy + r * 0.12f, r * 1.1f, 3, 0, r * 0.18f);
    if (shape == "hexagon") return RegularPolygon(cx, cy, r, 6, kPi / 6, r * 0.15f);
    if (shape == "star") return Grow(Star(cx, cy + r * 0.06f, r * 0.95f, r * 0.48f, 5), r * 0.08f);
    if (shape == "heart") return Grow(Heart(cx, cy, r * 0.9f), r * 0.05f);
    if (shape == "drop")
        return Union(Circle(cx, cy + r * 0.25f, r * 0.7f),
                     RegularPolygon(cx, cy - r * 0.2f, r * 0.75f, 3, 0, r * 0.1f));
    return Circle(cx, cy, r * 0.92f);
}

Canvas Piece(const Ctx& x) {
    Canvas c(x.w, x.h);
    // The centre is raised by 0.02s, half of the 0.04s lip passed to Raised, so body and lip
    // together stay centred.
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f - s * 0.02f;
    float r = s / 2 - x.margin();
    Color base = x.Col("color", "red");
    Shape body = PieceShape(x.Str("shape", "circle"), cx, cy, r);
    Raised(c, x.pal, body, base, s, s * 0.04f);
    c.Fill(Ring(Grow(body, -r * 0.12f), r * 0.05f), WithAlpha(kWhite, 0.22f));
    // Marks are layered on the finished piece, and an unknown value leaves it plain.
    std::string special = x.Str("special", "");
    if (special == "striped") {
        // Five bars at −0.68r, −0.34r, 0, 0.34r and 0.68r from the centre. Clipping to the
        // slightly shrunken body fits them to whatever outline was chosen.
        for (int i = -2; i <= 2; ++i)
            c.Fill(
                Intersect(Grow(body, -r * 0.1f), RoundRect(cx, cy + i * r * 0.34f, r, r * 0.07f, r * 0.07f)),
                WithAlpha(kWhite, 0.75f));
    } else if (special == "bomb") {
        c.Fill(Circle(cx, cy, r * 0.42f), x.pal.Get("ink"));
        c.Fill(Star(cx, cy, r * 0.3f, r * 0.12f, 8), x.pal.Get("yellow"));
    } else if (special == "rainbow") {
        const char* cols[] = {"red", "orange", "yellow", "green", "blue", "purple"};
        // Six dots, one per listed colour, 60 degrees apart on a circle of 0.45r. The loop bound
        // must match the length of the colour list.
        for (int i = 0; i < 6; ++i) {
            float a = i * kPi / 3;
            c.Fill(Circle(cx + std::cos(a) * r * 0.45f, cy + std::sin(a) * r * 0.45f, r * 0.16f),
                   x.pal.Get(cols[i]));
        }
    }
    return c;
}

Canvas Tile(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), m = x.margin();
    // As in Button, the lip is removed from the height first and the body is moved up by half of
    // it, so the two together fit between the margins.
    float lip = s * 0.06f, hw = x.w / 2.0f - m, hh = (x.h - lip) / 2.0f - m;
    Shape body = RoundRect(x.w / 2.0f, x.h / 2.0f - lip / 2 - s * 0.02f, hw, hh, x.pal.Corner(hh * 2));
    Color base = x.Col("color", "cream");
    Raised(c, x.pal, body, base, s, lip);
    std::string style = x.Str("style", "tile");
    if (style == "slot") {  // an empty place: inset, no label
        c.Fill(Grow(body, -s * 0.06f), WithAlpha(Darken(base, 0.3f), 0.35f));
    }
    TextStyle st;
    st.face = Face::display;
    st.size = hh * 1.3f;
    st.color = x.Col("textColor", "ink");
    st.maxLines = 1;
    DrawText(c, x.Str("label", ""), Cx(body), Cy(body), hw * 1.5f, hh * 1.4f, st);
    return c;
}

// (x, y) is the point where the leaf is attached, not its centre: the ellipse is placed half a
// length along ang and then turned to match. With len = 20 and ang = 0 it covers x to x + 20.
// Negative angles point upwards, since y grows downwards.
void Leaf(Canvas& c, const Palette& pal, float x, float y, float len, float ang) {
    float lx = x + std::cos(ang) * len / 2, ly = y + std::sin(ang) * len / 2;
    c.Fill(Rotate(Ellipse(lx, ly, len / 2, len / 5), lx, ly, ang),
           Vertical(y - len, pal.Get("grass"), y + len, pal.Get("greenDark")));
}

Canvas Fruit(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f + s * 0.03f, r = s * 0.34f;
    std::string kind = x.Str("kind", "apple");
    const Palette& p = x.pal;
    // Gives a part its shadow, rounded shading and highlight, all sized from the shape's own
    // extents. As each call paints a new shadow, parts shaded one after another also cast shadows
    // on those before them, while a union is treated as one body.
    auto shade = [&](const Shape& sh, Color base) {
        c.Shadow(sh, 0, s * 0.03f, s * 0.04f, p.ShadowColor());
        c.Fill(sh, Radial(Cx(sh) - (sh.x1 - sh.x0) * 0.18f, Cy(sh) - (sh.y1 - sh.y0) * 0.2f,
                          (sh.x1 - sh.x0) * 0.75f, Lighten(base, 0.35f), Darken(base, 0.2f)));
        c.Fill(Intersect(sh, Ellipse(Cx(sh) - (sh.x1 - sh.x0) * 0.18f, Cy(sh) - (sh.y1 - sh.y0) * 0.25f,
                                     (sh.x1 - sh.x0) * 0.14f, (sh.y1 - sh.y0) * 0.09f)),
               WithAlpha(kWhite, 0.5f));
    };
    if (kind == "apple") {
        Shape a = Subtract(Union(Circle(cx - r * 0.3f, cy, r * 0.78f), Circle(cx + r * 0.3f, cy, r * 0.78f)),
                           Circle(cx, cy - r * 0.95f, r * 0.25f));
        shade(a, p.Get("red"));
        c.Fill(Capsule({cx, cy - r * 0.6f}, {cx + r * 0.08f, cy - r * 1.0f}, s * 0.018f), p.Get("brown"));
        Leaf(c, p, cx + r * 0.08f, cy - r * 0.85f, r * 0.6f, -0.5f);
    } else if (kind == "orange") {
        Shape o = Circle(cx, cy, r * 0.95f);
        shade(o, p.Get("orange"));
        // The same spiral as the flower's centre; the outermost dot lies at about 0.74r and so
        // stays inside the fruit's radius of 0.95r.
        for (int i = 0; i < 14; ++i) {
            float a = i * 2.4f, d = r * 0.75f * std::sqrt((i + 0.5f) / 14);
            c.Fill(Circle(cx + std::cos(a) * d, cy + std::sin(a) * d, s * 0.006f),
                   WithAlpha(p.Get("orangeDark"), 0.6f));
        }
        Leaf(c, p, cx, cy - r * 0.9f, r * 0.6f, -0.4f);
    } else if (kind == "pear") {
        Shape pe = Union(Circle(cx, cy + r * 0.3f, r * 0.7f), Circle(cx, cy - r * 0.35f, r * 0.45f));
        // The trapezoid fills the waist between the two circles. Its corners lie just inside both
        // of them, for example 0.43r against a circle width of about 0.447r at that height, so the
        // outline runs on without visible corners.
        pe = Union(pe, Polygon({{cx - r * 0.43f, cy - r * 0.3f},
                                {cx + r * 0.43f, cy - r * 0.3f},
                                {cx + r * 0.68f, cy + r * 0.25f},
                                {cx - r * 0.68f, cy + r * 0.25f}}));
        shade(pe, p.Get("grass"));
        c.Fill(Capsule({cx, cy - r * 0.75f}, {cx + r * 0.1f, cy - r * 1.05f}, s * 0.016f), p.Get("brown"));
        Leaf(c, p, cx + r * 0.1f, cy - r * 0.95f, r * 0.5f, -0.3f);
    } else if (kind == "cherry") {
        // Both stalks are painted in a loop of their own before the fruit, so the second stalk
        // cannot run over the first cherry and both lower ends are covered. They meet at the point
        // where the leaf is attached.
        for (float d : {-1.0f, 1.0f}) {
            c.Fill(Capsule({cx + d * r * 0.45f, cy + r * 0.25f}, {cx + r * 0.1f, cy - r * 0.85f}, s * 0.014f),
                   p.Get("greenDark"));
        }
        for (float d : {-1.0f, 1.0f})
            shade(Circle(cx + d * r * 0.45f, cy + r * 0.45f, r * 0.45f), p.Get("redDark"));
        Leaf(c, p, cx + r * 0.1f, cy - r * 0.85f, r * 0.6f, 0.2f);
    } else if (kind == "strawberry") {
        Shape sb = Rotate(Heart(cx, cy + r * 0.05f, r * 0.95f), cx, cy, kPi);
        shade(sb, p.Get("red"));
        for (int i = 0; i < 16; ++i) {
            float a = i * 2.4f, d = r * 0.7f * std::sqrt((i + 0.5f) / 16);
            c.Fill(
                Ellipse(cx + std::cos(a) * d, cy + std::sin(a) * d * 0.9f + r * 0.1f, s * 0.008f, s * 0.012f),
                p.Get("yellow"));
        }
        // Five leaves fan out from one point, centred on straight up and 0.6 radians apart, so the
        // outer ones lean 1.2 radians to either side.
        for (int i = 0; i < 5; ++i) Leaf(c, p, cx, cy - r * 0.7f, r * 0.5f, -kPi / 2 + (i - 2) * 0.6f);
    } else if (kind == "banana") {
        // A crescent made by removing an ellipse that sits higher. In the middle the outer edge is
        // at 0.8r below cy and the inner one at 0.4r, which leaves a thickness of 0.4r.
        Shape b = Subtract(Ellipse(cx, cy - r * 0.1f, r * 1.05f, r * 0.9f),
                           Ellipse(cx, cy - r * 0.45f, r * 1.0f, r * 0.85f));
        shade(b, p.Get("yellow"));
        c.Fill(Circle(cx - r * 1.0f, cy - r * 0.2f, s * 0.02f), p.Get("brown"));
        c.Fill(Circle(cx + r * 1.0f, cy - r * 0.2f, s * 0.02f), p.Get("brown"));
    } else if (kind == "grapes") {
        float pts[][2] = {{-0.5f, -0.4f},  {0, -0.45f},    {0.5f, -0.4f}, {-0.25f, 0},
                          {0.25f, 0},      {-0.5f, 0.05f}, {0.5f, 0.05f}, {0, 0.4f},
                          {-0.25f, 0.45f}, {0.25f, 0.45f}, {0, 0.85f}};
        // Berries are painted in list order, each with its own shadow, so later ones overlap and
        // shade earlier ones. Reordering the table changes which berry lies in front.
        for (auto& q : pts) shade(Circle(cx + q[0] * r, cy + q[1] * r, r * 0.3f), p.Get("purple"));
        Leaf(c, p, cx, cy - r * 0.75f, r * 0.7f, -0.6f);
    } else if (kind == "lemon") {
        Shape l = Union(Ellipse(cx, cy, r * 0.95f, r * 0.72f),
                        Union(Circle(cx - r * 0.95f, cy, r * 0.12f), Circle(cx + r * 0.95f, cy, r * 0.12f)));
        shade(l, p.Get("yellow"));
        Leaf(c, p, cx + r * 0.2f, cy - r * 0.65f, r * 0.55f, -0.3f);
    } else {  // watermelon slice
        // The rectangle's top edge passes through the circle's centre at cy − 0.3r, so exactly the
        // lower half of the disc remains. Rind, white layer and flesh are concentric discs of
        // 1.1r, 0.98r and 0.9r clipped to that half and painted from the outside in.
        Shape sl = Intersect(Circle(cx, cy - r * 0.3f, r * 1.1f),
                             RoundRect(cx, cy + r * 0.3f, r * 1.2f, r * 0.6f, 0));
        c.Shadow(sl, 0, s * 0.03f, s * 0.04f, p.ShadowColor());
        c.Fill(sl, p.Get("greenDark"));
        c.Fill(Intersect(Circle(cx, cy - r * 0.3f, r * 0.98f), sl), p.Get("white"));
        c.Fill(Intersect(Circle(cx, cy - r * 0.3f, r * 0.9f), sl), p.Get("red"));
        for (int i = 0; i < 6; ++i)
            c.Fill(Ellipse(cx - r * 0.6f + i * r * 0.24f, cy + r * 0.1f + (i % 2) * r * 0.2f, s * 0.01f,
                           s * 0.018f),
                   p.Get("ink"));
    }
    return c;
}

// Each kind is a self-contained drawing within radius r around the centre. There is no final
// fallback: an unknown kind returns an untouched canvas without an error.
Canvas Object(const Ctx& x) {
    Canvas c(x.w, x.h);
    float s = x.side(), cx = x.w / 2.0f, cy = x.h / 2.0f, r = s / 2 - x.margin();
    const Palette& p = x.pal;
    std::string kind = x.Str("kind", "ball");
    Color col = x.Col("color", "blue");
    // Called by a branch with the outline of the whole object before its parts are painted.
    // Branches that skip it, such as the bubble, hole and arrow, have no shadow.
    auto shadow = [&](const Shape& sh) { c.Shadow(sh, 0, s * 0.03f, s * 0.04f, p.ShadowColor()); };
    if (kind == "ball") {
        shadow(Circle(cx, cy, r));
        Ball(c, cx, cy, r, col);
    } else if (kind == "bomb") {
        shadow(Circle(cx, cy + r * 0.12f, r * 0.8f));
        // The cap goes down before the ball, which then hides its lower part so that it seems to
        // sit in the body.
        c.Fill(RoundRect(cx + r * 0.35f, cy - r * 0.55f, r * 0.16f, r * 0.12f, r * 0.04f), p.Get("inkSoft"));
        Ball(c, cx, cy + r * 0.12f, r * 0.8f, p.Get("ink"));
        c.Fill(Capsule({cx + r * 0.4f, cy - r * 0.65f}, {cx + r * 0.62f, cy - r * 0.85f}, s * 0.015f),
               p.Get("earth"));
        c.Fill(Star(cx + r * 0.65f, cy - r * 0.88f, r * 0.22f, r * 0.08f, 8), p.Get("yellow"));
        c.Fill(Circle(cx + r * 0.65f, cy - r * 0.88f, r * 0.06f), kWhite);
    } else if (kind == "gift") {
        Shape box = RoundRect(cx, cy + r * 0.25f, r * 0.8f, r * 0.6f, r * 0.08f);
        Shape lid = RoundRect(cx, cy - r * 0.38f, r * 0.92f, r * 0.18f, r * 0.06f);
        shadow(Union(box, lid));
        c.Fill(box, Vertical(box.y0, col, box.y1, Darken(col, 0.2f)));
        c.Fill(lid, Vertical(lid.y0, Lighten(col, 0.2f), lid.y1, col));
        Color rib = x.Col("ribbon", "yellow");
        // A single strip from 0.66r above cy to 0.86r below it covers lid and box together and
        // ends near the loops of the bow, which are mirrored by opposite rotation angles.
        c.Fill(RoundRect(cx, cy + r * 0.1f, r * 0.14f, r * 0.76f, 0), rib);
        c.Fill(Ring(Rotate(Ellipse(cx - r * 0.28f, cy - r * 0.68f, r * 0.28f, r * 0.14f), cx - r * 0.28f,
                           cy - r * 0.68f, 0.4f),
                    r * 0.1f),
               rib);
        c.Fill(Ring(Rotate(Ellipse(cx + r * 0.28f, cy - r * 0.68f, r * 0.28f, r * 0.14f), cx + r * 0.28f,
                           cy - r * 0.68f, -0.4f),
                    r * 0.1f),
               rib);
    } else if (kind == "stone") {
        Shape st = Grow(Polygon({{cx - r * 0.8f, cy + r * 0.4f},
                                 {cx - r * 0.6f, cy - r * 0.3f},
                                 {cx - r * 0.1f, cy - r * 0.6f},
                                 {cx + r * 0.55f, cy - r * 0.4f},
                                 {cx + r * 0.82f, cy + r * 0.2f},
                                 {cx + r * 0.4f, cy + r * 0.6f},
                                 {cx - r * 0.4f, cy + r * 0.62f}}),
                        r * 0.12f);
        shadow(st);
        c.Fill(st, Radial(cx - r * 0.3f, cy - r * 0.4f, r * 1.4f, p.Get("greyLight"), p.Get("grey")));
        c.Fill(Capsule({cx - r * 0.2f, cy - r * 0.1f}, {cx + r * 0.2f, cy + r * 0.1f}, s * 0.008f),
               WithAlpha(p.Get("ink"), 0.3f));
    } else if (kind == "can") {
        Shape body = RoundRect(cx, cy, r * 0.55f, r * 0.85f, r * 0.12f);
        shadow(body);
        // The same cylinder shading as in Cup, with the bright line at 30% of the width. The mix
        // towards the dark tone is 42% at the left and 98% at the right edge.
        Paint metal = [&](float px, float) {
            float k = (px - (cx - r * 0.55f)) / (r * 1.1f);
            return Mix(Lighten(col, 0.35f), Darken(col, 0.35f),
                       std::clamp(std::fabs(k - 0.3f) * 1.4f, 0.0f, 1.0f));
        };
        c.Fill(body, metal);
        c.Fill(RoundRect(cx, cy - r * 0.8f, r * 0.5f, r * 0.07f, r * 0.05f), p.Get("silver"));
        c.Fill(RoundRect(cx, cy + r * 0.8f, r * 0.5f, r * 0.07f, r * 0.05f), p.Get("silverDark"));
        c.Fill(RoundRect(cx, cy, r * 0.55f, r * 0.28f, 0), WithAlpha(kWhite, 0.85f));
        std::string label = x.Str("label", "");
        if (!label.empty()) {
            TextStyle ts;
            ts.size = r * 0.4f;
            ts.color = Darken(col, 0.2f);
            ts.maxLines = 1;
            DrawText(c, label, cx, cy, r * 1.0f, r * 0.45f, ts);
        } else {
            c.Fill(Star(cx, cy, r * 0.2f, r * 0.09f, 5), col);
        }
    } else if (kind == "bottle") {
        // Body, shoulders and neck are joined before filling because the glass is translucent;
        // filled one by one, the places where they overlap would come out more opaque. The bag is
        // joined for the same reason.
        Shape b = Union(RoundRect(cx, cy + r * 0.2f, r * 0.38f, r * 0.7f, r * 0.2f),
                        Union(Polygon({{cx - r * 0.38f, cy - r * 0.3f},
                                       {cx + r * 0.38f, cy - r * 0.3f},
                                       {cx + r * 0.15f, cy - r * 0.65f},
                                       {cx - r * 0.15f, cy - r * 0.65f}}),
                              RoundRect(cx, cy - r * 0.72f, r * 0.15f, r * 0.15f, r * 0.04f)));
        shadow(b);
        c.Fill(b, WithAlpha(Lighten(col, 0.4f), 0.85f));
        c.Fill(RoundRect(cx, cy - r * 0.88f, r * 0.18f, r * 0.08f, r * 0.03f), col);
        c.Fill(RoundRect(cx, cy + r * 0.2f, r * 0.38f, r * 0.2f, 0), col);
        c.Fill(RoundRect(cx - r * 0.2f, cy + r * 0.1f, r * 0.05f, r * 0.5f, r * 0.05f),
               WithAlpha(kWhite, 0.5f));
    } else if (kind == "bag") {
        Shape b = Union(RoundRect(cx, cy + r * 0.2f, r * 0.65f, r * 0.62f, r * 0.2f),
                        Union(Ring(Ellipse(cx - r * 0.3f, cy - r * 0.45f, r * 0.15f, r * 0.3f), r * 0.08f),
                              Ring(Ellipse(cx + r * 0.3f, cy - r * 0.45f, r * 0.15f, r * 0.3f), r * 0.08f)));
        shadow(b);
        c.Fill(b, Vertical(cy - r, WithAlpha(Lighten(col, 0.5f), 0.9f), cy + r, WithAlpha(col, 0.9f)));
        for (int i = 0; i < 3; ++i)
            c.Fill(Capsule({cx - r * 0.4f + i * r * 0.35f, cy - r * 0.1f},
                           {cx - r * 0.35f + i * r * 0.35f, cy + r * 0.6f}, s * 0.006f),
                   WithAlpha(kWhite, 0.4f));
    } else if (kind == "fish") {
        Shape body = Ellipse(cx - r * 0.1f, cy, r * 0.65f, r * 0.42f);
        Shape tail = Polygon({{cx + r * 0.45f, cy},
                              {cx + r * 0.95f, cy - r * 0.42f},
                              {cx + r * 0.85f, cy},
                              {cx + r * 0.95f, cy + r * 0.42f}});
        shadow(Union(body, tail));
        c.Fill(tail, Darken(col, 0.15f));
        c.Fill(Polygon({{cx - r * 0.3f, cy - r * 0.35f},
                        {cx + r * 0.1f, cy - r * 0.62f},
                        {cx + r * 0.25f, cy - r * 0.3f}}),
               Darken(col, 0.15f));
        c.Fill(body, Vertical(cy - r * 0.42f, Lighten(col, 0.2f), cy + r * 0.42f, Lighten(col, 0.6f)));
        // The rings are centred towards the tail and clipped to the body, so just their arcs
        // within the body remain as scales.
        for (int i = 0; i < 2; ++i)
            c.Fill(Intersect(body, Ring(Circle(cx + r * 0.05f + i * r * 0.22f, cy, r * 0.35f), r * 0.06f)),
                   WithAlpha(kWhite, 0.4f));
        c.Fill(Circle(cx - r * 0.45f, cy - r * 0.08f, r * 0.1f), kWhite);
        c.Fill(Circle(cx - r * 0.47f, cy - r * 0.08f, r * 0.055f), p.Get("ink"));
    } else if (kind == "puffer") {
        Shape spikes = Star(cx, cy, r * 0.95f, r * 0.7f, 14);
        shadow(spikes);
        c.Fill(spikes, Darken(col, 0.25f));
        // The ball of 0.72r slightly exceeds the star's inner radius of 0.7r, so only the tips of
        // the spikes stick out.
        Ball(c, cx, cy, r * 0.72f, col);
        c.Fill(Circle(cx - r * 0.25f, cy - r * 0.15f, r * 0.12f), kWhite);
        c.Fill(Circle(cx + r * 0.25f, cy - r * 0.15f, r * 0.12f), kWhite);
        c.Fill(Circle(cx - r * 0.25f, cy - r * 0.13f, r * 0.06f), p.Get("ink"));
        c.Fill(Circle(cx + r * 0.25f, cy - r * 0.13f, r * 0.06f), p.Get("ink"));
        c.Fill(Ellipse(cx, cy + r * 0.25f, r * 0.12f, r * 0.08f), Darken(col, 0.45f));
    } else if (kind == "turtle") {
        // The clip cuts the shell flat at 0.5r below cy. The legs are centred on that line and
        // painted before the shell, so their lower halves show beneath it.
        Shape shell = Intersect(Ellipse(cx, cy + r * 0.1f, r * 0.7f, r * 0.6f),
                                RoundRect(cx, cy - r * 0.05f, r, r * 0.55f, 0));
        Shape head = Circle(cx + r * 0.78f, cy + r * 0.1f, r * 0.2f);
        Shape legs = Union(Ellipse(cx - r * 0.45f, cy + r * 0.5f, r * 0.16f, r * 0.1f),
                           Ellipse(cx + r * 0.45f, cy + r * 0.5f, r * 0.16f, r * 0.1f));
        shadow(Union(shell, Union(head, legs)));
        c.Fill(Union(head, legs), p.Get("grass"));
        c.Fill(shell, Radial(cx, cy, r * 0.8f, p.Get("green"), p.Get("greenDark")));
        for (int i = -1; i <= 1; ++i)
            c.Fill(RegularPolygon(cx + i * r * 0.35f, cy + r * 0.05f, r * 0.15f, 6, 0, r * 0.03f),
                   WithAlpha(p.Get("grass"), 0.8f));
        c.Fill(Circle(cx + r * 0.85f, cy + r * 0.05f, r * 0.04f), p.Get("ink"));
    } else if (kind == "pearl") {
        shadow(Circle(cx, cy, r * 0.8f));
        c.Fill(Circle(cx, cy, r * 0.8f),
               Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.2f, kWhite, p.Get("pink")));
        c.Fill(Ellipse(cx - r * 0.3f, cy - r * 0.35f, r * 0.2f, r * 0.12f), WithAlpha(kWhite, 0.9f));
    } else if (kind == "diamond") {
        Shape d = Polygon({{cx - r * 0.9f, cy - r * 0.25f},
                           {cx - r * 0.5f, cy - r * 0.7f},
                           {cx + r * 0.5f, cy - r * 0.7f},
                           {cx + r * 0.9f, cy - r * 0.25f},
                           {cx, cy + r * 0.85f}});
        shadow(d);
        c.Fill(d, Vertical(cy - r, Lighten(col, 0.5f), cy + r, Darken(col, 0.2f)));
        // The facets are translucent overlays on the finished gem that share its bottom point, so
        // they tint the gradient underneath and do not replace it.
        c.Fill(
            Polygon({{cx - r * 0.9f, cy - r * 0.25f}, {cx + r * 0.9f, cy - r * 0.25f}, {cx, cy + r * 0.85f}}),
            WithAlpha(Darken(col, 0.2f), 0.5f));
        c.Fill(
            Polygon({{cx - r * 0.4f, cy - r * 0.25f}, {cx + r * 0.4f, cy - r * 0.25f}, {cx, cy + r * 0.85f}}),
            WithAlpha(Lighten(col, 0.3f), 0.6f));
        c.Fill(
            Polygon({{cx - r * 0.5f, cy - r * 0.7f}, {cx, cy - r * 0.7f}, {cx - r * 0.4f, cy - r * 0.25f}}),
            WithAlpha(kWhite, 0.5f));
    } else if (kind == "ring") {
        Shape ring = Ring(Circle(cx, cy, r * 0.72f), r * 0.36f);
        shadow(ring);
        c.Fill(ring, Radial(cx, cy, r * 0.95f, Darken(col, 0.2f), Lighten(col, 0.2f)));
        // Eight marks 45 degrees apart. The extra quarter turn points each rectangle's long side
        // along the radius; at 0.6r it is longer than the ring is wide, and the intersection trims
        // it to the ring.
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            c.Fill(Intersect(ring,
                             Rotate(RoundRect(cx + std::cos(a) * r * 0.72f, cy + std::sin(a) * r * 0.72f,
                                              r * 0.08f, r * 0.3f, 0),
                                    cx + std::cos(a) * r * 0.72f, cy + std::sin(a) * r * 0.72f, a + kPi / 2)),
                   WithAlpha(kWhite, 0.65f));
        }
        c.Fill(Intersect(ring, Ellipse(cx - r * 0.3f, cy - r * 0.6f, r * 0.4f, r * 0.15f)),
               WithAlpha(kWhite, 0.4f));
    } else if (kind == "bubble") {
        Shape b = Circle(cx, cy, r * 0.95f);
        // Transparency falls towards the rim, from 12% cover in the middle to 45% outside, so
        // whatever lies behind the bubble stays visible.
        c.Fill(b,
               Radial(cx, cy, r, WithAlpha(Lighten(col, 0.6f), 0.12f), WithAlpha(Lighten(col, 0.3f), 0.45f)));
        c.Fill(Ring(b, r * 0.05f), WithAlpha(kWhite, 0.8f));
        c.Fill(Rotate(Ellipse(cx - r * 0.45f, cy - r * 0.45f, r * 0.25f, r * 0.12f), cx - r * 0.45f,
                      cy - r * 0.45f, -kPi / 4),
               WithAlpha(kWhite, 0.85f));
        c.Fill(Circle(cx + r * 0.5f, cy + r * 0.45f, r * 0.07f), WithAlpha(kWhite, 0.6f));
    } else if (kind == "arrow") {
        // The arrow is measured in fractions of s from the left canvas edge instead of around cx,
        // so it uses nearly the full width of a square canvas. It points to the right.
        float y = cy;
        c.Fill(Capsule({s * 0.12f, y}, {s * 0.82f, y}, s * 0.018f), p.Get("earth"));
        c.Fill(
            Polygon({{s * 0.96f, y}, {s * 0.8f, y - s * 0.07f}, {s * 0.84f, y}, {s * 0.8f, y + s * 0.07f}}),
            p.Get("silverDark"));
        for (float d : {-1.0f, 1.0f})
            c.Fill(Polygon({{s * 0.08f, y + d * s * 0.09f},
                            {s * 0.22f, y + d * s * 0.09f},
                            {s * 0.3f, y},
                            {s * 0.14f, y}}),
                   col);
    } else if (kind == "target") {
        // Archery face from the outside in; the centre is the yellow ring.
        const char* rings[] = {"white", "ink", "blue", "red", "yellow"};
        shadow(Circle(cx, cy, r));
        for (int i = 0; i < 5; ++i) {
            // The radii are 1, 0.81, 0.62, 0.43 and 0.24 times r. Each disc covers the middle of
            // the one before it, so the order of the colour list is the order of the rings.
            float rr = r * (1 - i * 0.19f);
            c.Fill(Circle(cx, cy, rr), p.Get(rings[i]));
            c.Fill(Ring(Circle(cx, cy, rr), s * 0.004f), WithAlpha(p.Get("ink"), 0.35f));
        }
        c.Fill(Circle(cx, cy, r * 0.04f), p.Get("ink"));
    } else if (kind == "cloud") {
        Shape cl = Union(
            Union(Circle(cx - r * 0.45f, cy + r * 0.1f, r * 0.35f), Circle(cx, cy - r * 0.1f, r * 0.48f)),
            Union(Circle(cx + r * 0.48f, cy + r * 0.12f, r * 0.33f),
                  RoundRect(cx, cy + r * 0.3f, r * 0.8f, r * 0.15f, r * 0.15f)));
        shadow(cl);
        c.Fill(cl, Vertical(cy - r * 0.6f, kWhite, cy + r * 0.45f, x.pal.Get("greyLight")));
    } else if (kind == "explosion") {
        // The burst grows from 35% to full size. It stays opaque until t = 0.6 and then fades
        // evenly, to half at 0.8 and to nothing at 1. The two stars turn in opposite directions as
        // t advances.
        float g = 0.35f + 0.65f * x.t, fade = 1 - std::max(0.0f, x.t - 0.6f) / 0.4f;
        c.Fill(Star(cx, cy, r * g, r * g * 0.55f, 10, x.t), WithAlpha(p.Get("orange"), fade));
        c.Fill(Star(cx, cy, r * g * 0.7f, r * g * 0.4f, 8, -x.t), WithAlpha(p.Get("yellow"), fade));
        c.Fill(Circle(cx, cy, r * g * 0.3f), WithAlpha(kWhite, fade));
    } else if (kind == "snakeHead") {
        Shape h = Ellipse(cx, cy, r * 0.85f, r * 0.72f);
        shadow(h);
        c.Fill(h, Radial(cx - r * 0.2f, cy - r * 0.3f, r * 1.2f, Lighten(col, 0.3f), Darken(col, 0.2f)));
        for (float d : {-1.0f, 1.0f}) {
            c.Fill(Circle(cx + d * r * 0.35f, cy - r * 0.25f, r * 0.2f), kWhite);
            // The pupils sit 0.05r higher than the whites, so the head looks in its direction of
            // travel when it points upwards.
            c.Fill(Circle(cx + d * r * 0.35f, cy - r * 0.3f, r * 0.1f), p.Get("ink"));
        }
        c.Fill(Intersect(Ring(Circle(cx, cy + r * 0.05f, r * 0.35f), r * 0.06f),
                         RoundRect(cx, cy + r * 0.35f, r * 0.5f, r * 0.2f, 0)),
               Darken(col, 0.45f));
    } else if (kind == "snakeBody") {
        Shape b = Circle(cx, cy, r * 0.8f);
        shadow(b);
        c.Fill(b, Radial(cx - r * 0.2f, cy - r * 0.3f, r * 1.1f, Lighten(col, 0.3f), Darken(col, 0.2f)));
        c.Fill(Circle(cx, cy, r * 0.35f), WithAlpha(Lighten(col, 0.5f), 0.7f));
    } else if (kind == "peg") {
        shadow(Circle(cx, cy, r * 0.8f));
        Ball(c, cx, cy, r * 0.8f, p.Get("silverDark"));
        c.Fill(Ring(Circle(cx, cy, r * 0.8f), r * 0.06f), WithAlpha(p.Get("ink"), 0.3f));
    } else if (kind == "hole") {
        c.Fill(Ellipse(cx, cy, r, r * 0.45f),
               Radial(cx, cy + r * 0.1f, r, p.Get("ink"), Darken(p.Get("earth"), 0.3f)));
        c.Fill(Ring(Ellipse(cx, cy, r, r * 0.45f), r * 0.08f), p.Get("earth"));
    } else if (kind == "mound") {
        // The dome's top is at 0.3r above cy, and the rectangle cuts it flat at 0.7r below. The
        // gradient uses the same two limits, so it spans the visible mound exactly.
        Shape m =
            Intersect(Ellipse(cx, cy + r * 0.6f, r, r * 0.9f), RoundRect(cx, cy + r * 0.1f, r, r * 0.6f, 0));
        shadow(m);
        c.Fill(m, Vertical(cy - r * 0.3f, p.Get("earth"), cy + r * 0.7f, p.Get("brown")));
        c.Fill(Ellipse(cx, cy - r * 0.22f, r * 0.55f, r * 0.12f), Darken(p.Get("brown"), 0.4f));
        for (int i = 0; i < 5; ++i)
            c.Fill(Capsule({cx - r * 0.8f + i * r * 0.4f, cy - r * 0.35f},
                           {cx - r * 0.85f + i * r * 0.4f, cy - r * 0.55f}, s * 0.012f),
                   p.Get("grass"));
    } else if (kind == "hand") {
        // Reads "color" a second time with a default of its own, because the blue that serves as
        // the general default would apply to the hand as well.
        Color skin = x.Col("color", "#ffd6b0");
        Shape palm = RoundRect(cx, cy + r * 0.35f, r * 0.4f, r * 0.42f, r * 0.2f);
        Shape finger = Capsule({cx - r * 0.18f, cy + r * 0.1f}, {cx - r * 0.18f, cy - r * 0.8f}, r * 0.13f);
        Shape thumb = Capsule({cx - r * 0.35f, cy + r * 0.35f}, {cx - r * 0.65f, cy + r * 0.05f}, r * 0.12f);
        Shape all = Union(palm, Union(finger, thumb));
        shadow(all);
        c.Fill(Grow(all, s * 0.012f), p.Get("ink"));
        c.Fill(all, skin);
        for (int i = 0; i < 2; ++i)
            c.Fill(Capsule({cx + r * 0.02f + i * r * 0.2f, cy + r * 0.05f},
                           {cx + r * 0.02f + i * r * 0.2f, cy + r * 0.25f}, s * 0.006f),
                   WithAlpha(p.Get("ink"), 0.4f));
    } else if (kind == "heart" || kind == "heartEmpty") {
        // The filled and the empty heart use the same outline and shadow, so one can replace the
        // other on screen without a shift.
        Shape hs = Heart(cx, cy, r * 0.9f);
        shadow(hs);
        if (kind == "heart") {
            c.Fill(hs, Vertical(cy - r, Lighten(col, 0.25f), cy + r, Darken(col, 0.1f)));
            c.Fill(Ellipse(cx - r * 0.38f, cy - r * 0.35f, r * 0.16f, r * 0.1f), WithAlpha(kWhite, 0.6f));
        } else {
            c.Fill(hs, p.Get("greyLight"));
            c.Fill(Ring(Grow(hs, -r * 0.08f), r * 0.05f), p.Get("silverDark"));
        }
    } else if (kind == "star") {
        Shape st = Grow(Star(cx, cy + r * 0.06f, r * 0.9f, r * 0.45f, 5), r * 0.06f);
        shadow(st);
        c.Fill(st, Vertical(cy - r, Lighten(col, 0.3f), cy + r, Darken(col, 0.1f)));
        c.Fill(Ring(Grow(st, -r * 0.1f), r * 0.04f), WithAlpha(kWhite, 0.5f));
    } else if (kind == "confetti") {
        const char* cols[] = {"orange", "blue", "green", "yellow", "red", "purple", "teal", "pink"};
        // The start value is fixed, so the confetti lies in the same places on every run and in
        // every frame.
        std::uint32_t seed = 1234567u;
        auto rnd = [&] {
            // The multiplication wraps at 32 bits, which is well defined for unsigned values.
            // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies
            // between 0 and just under 1.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / 16777216.0f;
        };
        for (int i = 0; i < 28; ++i) {
            // The three draws happen in the order written: x, y, then angle. Changing the order or
            // adding a draw moves every later piece. Centres stay between 0.08s and 0.92s.
            float px = s * (0.08f + 0.84f * rnd()), py = s * (0.08f + 0.84f * rnd()), a = rnd() * kPi;
            c.Fill(Rotate(RoundRect(px, py, s * 0.03f, s * 0.012f, s * 0.006f), px, py, a),
                   p.Get(cols[i % 8]));
        }
    } else if (kind == "drone") {
        Shape body = RoundRect(cx, cy, r * 0.45f, r * 0.22f, r * 0.12f);
        shadow(body);
        // The arms start at the centre and are painted before the body, which hides the place
        // where they meet.
        for (float d : {-1.0f, 1.0f}) {
            c.Fill(Capsule({cx, cy}, {cx + d * r * 0.75f, cy - r * 0.25f}, r * 0.05f), p.Get("inkSoft"));
            c.Fill(Ellipse(cx + d * r * 0.75f, cy - r * 0.32f, r * 0.28f, r * 0.05f),
                   WithAlpha(p.Get("ink"), 0.6f));
        }
        c.Fill(body, Vertical(cy - r * 0.22f, Lighten(col, 0.3f), cy + r * 0.22f, col));
        c.Fill(Circle(cx, cy + r * 0.05f, r * 0.1f), p.Get("ink"));
        c.Fill(Circle(cx, cy + r * 0.05f, r * 0.05f), p.Get("sky"));
    } else if (kind == "brick") {
        c.Fill(RoundRect(cx, cy, x.w / 2.0f, x.h / 2.0f, 0), p.Get("earth"));
        // Bricks are half the canvas wide and a quarter high, with odd rows shifted by half a
        // brick. On a width of 200 the odd rows have centres at 0 and 200, so the halves at both
        // edges complete each other when the sprite is repeated sideways. Starting at −1 supplies
        // the left half.
        for (int row = 0; row < 4; ++row)
            for (int col2 = -1; col2 < 3; ++col2) {
                float bx = (col2 + (row % 2) * 0.5f + 0.5f) * x.w / 2.0f, by = (row + 0.5f) * x.h / 4.0f;
                // Taking 3 pixels off each half-size leaves joints 6 pixels wide, through which
                // the earth-coloured fill shows as mortar.
                c.Fill(RoundRect(bx, by, x.w / 4.0f - 3, x.h / 8.0f - 3, 4),
                       Vertical(by - x.h / 8.0f, Lighten(col, 0.15f), by + x.h / 8.0f, col));
            }
    }
    return c;
}

Canvas Bar(const Ctx& x) {
    Canvas c(x.w, x.h);
    // Without a shadow a fixed gap of 2 pixels is enough, so margin() is not used. The corner
    // radius equals the half height, which makes the ends round.
    float hh = x.h / 2.0f - 2, hw = x.w / 2.0f - 2;
    Shape body = RoundRect(x.w / 2.0f, x.h / 2.0f, hw, hh, hh);
    // "track" is the translucent trough with a light edge, and any other style is the opaque
    // filling. Both have the same outline, so a filling of equal size fits its track.
    if (x.Str("style", "track") == "track") {
        c.Fill(body, WithAlpha(x.Col("color", "ink"), 0.25f));
        c.Fill(Ring(Grow(body, -1), 2), WithAlpha(kWhite, 0.5f));
    } else {
        Color base = x.Col("color", "green");
        c.Fill(body, Vertical(0, Lighten(base, 0.25f), static_cast<float>(x.h), Darken(base, 0.1f)));
        c.Fill(Intersect(body, RoundRect(x.w / 2.0f, x.h * 0.3f, hw - hh * 0.4f, hh * 0.22f, hh * 0.22f)),
               WithAlpha(kWhite, 0.4f));
    }
    return c;
}

Canvas Background(const Ctx& x) {
    Canvas c(x.w, x.h);
    Color a = x.Col("color", "orange"), b = x.Col("color2", "yellow");
    // The rectangle reaches 2 pixels past every side, which keeps its softened edges outside the
    // canvas and leaves the border pixels fully covered.
    c.Fill(RoundRect(x.w / 2.0f, x.h / 2.0f, x.w / 2.0f + 2, x.h / 2.0f + 2, 0),
           Vertical(0, a, static_cast<float>(x.h), b));
    std::string pattern = x.Str("pattern", "none");
    // The seed passes through a float, so whole numbers above 16777216 may no longer be told
    // apart, and it must not be negative for the conversion to be defined. Equal seeds reproduce
    // the same pattern.
    std::uint32_t seed = static_cast<std::uint32_t>(x.Num("seed", 7));
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    float s = x.side();
    if (pattern == "dots" || pattern == "bubbles") {
        for (int i = 0; i < 26; ++i) {
            // Every round draws four numbers: position, radius and, inside the fill, the opacity.
            // As both patterns use them in the same order, one seed puts dots and bubbles in the
            // same places.
            float px = rnd() * x.w, py = rnd() * x.h, r = s * (0.02f + 0.07f * rnd());
            if (pattern == "dots")
                c.Fill(Circle(px, py, r), WithAlpha(kWhite, 0.07f + 0.08f * rnd()));
            else
                c.Fill(Ring(Circle(px, py, r), r * 0.12f), WithAlpha(kWhite, 0.25f + 0.2f * rnd()));
        }
    } else if (pattern == "track") {
        // A soft winding path across the page: the hub's "track" backdrop.
        std::vector<Vec> pts;
        // The path takes one and a half swings of 0.32 of the width about the centre. It starts 5%
        // above the canvas and ends 5% below it, so its round ends are not visible.
        for (int i = 0; i <= 40; ++i) {
            float t = i / 40.0f;
            pts.push_back({x.w * (0.5f + 0.32f * std::sin(t * 3 * kPi)), x.h * (t * 1.1f - 0.05f)});
        }
        // Comparing i + 1 with the size keeps pts[i + 1] in range and avoids subtracting from an
        // unsigned size.
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            c.Fill(Capsule(pts[i], pts[i + 1], s * 0.09f), WithAlpha(kWhite, 0.018f * 4));
        // Stepping by two draws every other segment, which turns the line into 20 dashes along the
        // middle of the wide path.
        for (size_t i = 0; i + 1 < pts.size(); i += 2)
            c.Fill(Capsule(pts[i], pts[i + 1], s * 0.012f), WithAlpha(kWhite, 0.35f));
    } else if (pattern == "rays") {
        for (int i = 0; i < 16; ++i) {
            // Each ray covers half of its 22.5 degree share, so rays and gaps are equally wide.
            // The length R, width plus height, is greater than the distance to any corner, so the
            // outer edges of the wedges stay off the canvas.
            float a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16;
            float cx = x.w / 2.0f, cy = x.h * 0.4f, R = static_cast<float>(x.w + x.h);
            c.Fill(Polygon({{cx, cy},
                            {cx + std::cos(a0) * R, cy + std::sin(a0) * R},
                            {cx + std::cos(a1) * R, cy + std::sin(a1) * R}}),
                   WithAlpha(kWhite, 0.08f));
        }
    } else if (pattern == "waves") {
        // Six lines from 15% to 95% of the height. Adding i to the phase shifts each line by one
        // radian against the previous one, so the crests do not line up.
        for (int i = 0; i < 6; ++i) {
            float y0 = x.h * (0.15f + i * 0.16f);
            std::vector<Vec> v;
            for (int k = 0; k <= 30; ++k)
                v.push_back({x.w * k / 30.0f, y0 + s * 0.02f * std::sin(k * 0.7f + i)});
            for (size_t k = 0; k + 1 < v.size(); ++k)
                c.Fill(Capsule(v[k], v[k + 1], s * 0.006f), WithAlpha(kWhite, 0.22f));
        }
    } else if (pattern == "grid") {
        // The shorter side is divided into 8 cells, and the longer side repeats the same step so
        // that the cells stay square. DrawSprite's minimum size of 8 keeps the step at 1 pixel or
        // more, so the loops advance.
        float step = s / 8;
        for (float gx = step; gx < x.w; gx += step)
            c.Fill(RoundRect(gx, x.h / 2.0f, 1, x.h / 2.0f, 0), WithAlpha(kWhite, 0.12f));
        for (float gy = step; gy < x.h; gy += step)
            c.Fill(RoundRect(x.w / 2.0f, gy, x.w / 2.0f, 1, 0), WithAlpha(kWhite, 0.12f));
    }
    return c;
}

// Text alone, without a body or a call to margin(). Letter size, outline and shadow all scale with
// the height, and the box passed to DrawText is smaller than the canvas to leave room for outline
// and shadow.
Canvas Label(const Ctx& x) {
    Canvas c(x.w, x.h);
    TextStyle st;
    st.face = Face::display;
    st.size = x.h * 0.8f;
    st.color = x.Col("color", "white");
    st.outline = x.h * 0.05f;
    st.outlineColor = x.Col("outline", "orangeDark");
    st.shadow = x.h * 0.05f;
    st.shadowColor = WithAlpha(x.pal.Get("ink"), 0.35f);
    DrawText(c, x.Str("label", ""), x.w / 2.0f, x.h / 2.0f, x.w * 0.9f, x.h * 0.85f, st);
    return c;
}

// The single place where a recipe is registered: an entry added here is found by DrawSprite and
// listed by SpriteRecipes. The map is built on the first call and is not changed afterwards, so
// the returned reference stays valid.
const std::map<std::string, std::function<Canvas(const Ctx&)>>& Recipes() {
    static const std::map<std::string, std::function<Canvas(const Ctx&)>> r = {
        {"panel", Panel},
        {"button", Button},
        {"icon", Icon},
        {"badge", Badge},
        {"medal", Medal},
        {"flag", Flag},
        {"butterfly", Butterfly},
        {"flower", Flower},
        {"coin", Coin},
        {"cup", Cup},
        {"robot", Robot},
        {"piece", Piece},
        {"tile", Tile},
        {"fruit", Fruit},
        {"object", Object},
        {"bar", Bar},
        {"background", Background},
        {"label", Label},
    };
    return r;
}

}  // namespace

// An unknown recipe or a size out of range comes back as an empty result with a message. A key of
// the wrong JSON type, such as a number for "recipe", makes value() throw instead. A missing
// recipe is treated as the empty name and reported as unknown.
SpriteResult DrawSprite(const nlohmann::json& e, const Palette& pal, float t) {
    std::string recipe = e.value("recipe", std::string());
    auto it = Recipes().find(recipe);
    if (it == Recipes().end()) return {std::nullopt, "unknown recipe \"" + recipe + "\""};
    int size = e.value("size", 256);
    // "size" sets both edges, and "w" or "h" replaces one of them: {"size": 128, "w": 300} gives
    // 300 × 128. With none of the three keys the sprite is 256 × 256.
    int w = e.value("w", size), h = e.value("h", size);
    // Checked before the recipe allocates its canvas, which limits a sprite to 4096 × 4096 pixels
    // and spares the recipes from zero or negative sizes.
    if (w < 8 || h < 8 || w > 4096 || h > 4096) return {std::nullopt, "size out of range"};
    Ctx ctx{e, pal, t, w, h};
    return {it->second(ctx), ""};
}

const std::vector<std::string>& SpriteRecipes() {
    // The lambda runs once, on the first call, and copies the keys of the map, so the names come
    // out in alphabetical order and not in the order of registration.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (auto& [k, _] : Recipes()) v.push_back(k);
        return v;
    }();
    return names;
}

}  // namespace assetgen
