/*
 * Draws PNG and JPG pictures from nothing but their paths, a JSON of styles and a palette.
 * ParseManifest checks the manifest text and yields the paths; for one path DrawBundleImage picks
 * a rule, derives label, caption and accent colour, packs them into a Look, hands it to the
 * drawing function for the rule's style and encodes the canvas. The drawing functions measure in
 * fractions of the image size, so a layout scales with it. Later fills cover earlier ones, so the
 * order of calls matters.
 */
#include "tools/assetgen/BundleImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <sstream>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite{1, 1, 1, 1};

// 32-bit FNV-1a; the product wraps modulo 2^32. Unlike std::hash the result is fixed by the
// algorithm, so a path keeps its accent and flag colours on each platform.
std::uint32_t Fnv(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

bool EndsWith(const std::string& s, const std::string& suf) {
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

// The first directory below the root: "assets/assetbundles/summer_fair/a.png" gives "summer_fair",
// a file directly in the root gives an empty string. The root is cut off by length without being
// compared, so callers must pass paths in the form ParseManifest accepts.
std::string Folder(const std::string& path) {
    const std::string root = "assets/assetbundles/";
    std::string rest = path.substr(root.size());
    auto slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// A text given for the folder in the styles wins; otherwise only the first letter of the folder
// name is raised, so "summer_fair" becomes "Summer fair".
std::string Caption(const std::string& path, const nlohmann::json& styles) {
    std::string f = Folder(path);
    if (styles.contains("folders") && styles["folders"].contains(f))
        return styles["folders"][f].get<std::string>();
    if (f.empty()) return "Giostra";
    std::string c = f;
    std::replace(c.begin(), c.end(), '_', ' ');
    c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
    return c;
}

// The Giostra mark: a small carousel flower, drawn in one colour.
void Mark(Canvas& c, float cx, float cy, float r, Color col, Color hole) {
    // Eight petals, 45 degrees apart, each turned to point outward. With centres at 0.55r and a
    // long half-axis of 0.45r the tips reach r and the inner ends stop at 0.1r, under the hole
    // painted next.
    for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        float px = cx + std::cos(a) * r * 0.55f, py = cy + std::sin(a) * r * 0.55f;
        c.Fill(Rotate(Ellipse(px, py, r * 0.45f, r * 0.2f), px, py, a), col);
    }
    c.Fill(Circle(cx, cy, r * 0.3f), hole);
    c.Fill(Circle(cx, cy, r * 0.17f), col);
}

// What the drawing functions share about one image. pal is a reference, so a Look must not outlive
// its palette; side is the shorter image side; neutral swaps the accent for palette colours in the
// styles that check it. DrawBundleImage fills the fields by position, so their order matters.
struct Look {
    const Palette& pal;
    Color accent;
    std::string label, caption;
    bool neutral;
    float side;
};

void SponsorCard(Canvas& c, const Look& k, bool round) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    float m = k.side * 0.06f;
    Shape body = round
                     ? Circle(w / 2, h / 2 - m * 0.3f, std::min(w, h) / 2 - m)
                     : RoundRect(w / 2, h / 2 - m * 0.3f, w / 2 - m, h / 2 - m, k.pal.Corner(k.side - 2 * m));
    c.Shadow(body, 0, k.pal.ShadowOffset(k.side), k.pal.ShadowBlur(k.side), k.pal.ShadowColor());
    Color ink = k.pal.Get("ink");
    if (k.neutral) {
        Color cream = k.pal.Get("cream");
        c.Fill(body, Vertical(body.y0, kWhite, body.y1, cream));
        // A dashed inner border: the "space for a sponsor" look.
        Shape inner = Grow(body, -k.side * 0.045f);
        // The sine's sign switches between orange and fully transparent. On a rectangle the phase
        // follows x + y, so dashes run along horizontal and vertical edges alike, flipping every
        // 25.6 pixels at side 512; on a circle it follows the angle.
        Paint dash = [&](float x, float y) {
            float a = std::atan2(y - h / 2, x - w / 2);
            float along = round ? a * 12 : (x + y) / (k.side * 0.05f);
            return WithAlpha(k.pal.Get("orange"), std::sin(along * kPi) > 0 ? 0.9f : 0.0f);
        };
        c.Fill(Ring(inner, k.side * 0.012f), dash);
        Mark(c, w / 2, h * 0.38f, k.side * 0.17f, k.pal.Get("orange"), cream);
        TextStyle st;
        st.size = k.side * 0.1f;
        st.color = ink;
        DrawText(c, k.label, w / 2, h * 0.64f, w * 0.7f, h * 0.14f, st);
        TextStyle cs;
        cs.face = Face::regular;
        cs.size = k.side * 0.055f;
        cs.color = k.pal.Get("inkSoft");
        cs.maxLines = 1;
        DrawText(c, k.caption, w / 2, h * 0.76f, w * 0.62f, h * 0.08f, cs);
        return;
    }
    c.Fill(body, Vertical(body.y0, Lighten(k.accent, 0.2f), body.y1, Darken(k.accent, 0.15f)));
    c.Fill(Intersect(body, Circle(w * 0.85f, h * 0.1f, k.side * 0.45f)), WithAlpha(kWhite, 0.12f));
    c.Fill(Intersect(body, Circle(w * 0.1f, h * 0.95f, k.side * 0.35f)), WithAlpha(kWhite, 0.08f));
    Mark(c, w / 2, h * 0.34f, k.side * 0.13f, kWhite, Darken(k.accent, 0.05f));
    TextStyle st;
    st.face = Face::display;
    st.size = k.side * 0.14f;
    st.shadow = k.side * 0.01f;
    st.shadowColor = WithAlpha(Darken(k.accent, 0.6f), 0.4f);
    DrawText(c, k.label, w / 2, h * 0.6f, w * (round ? 0.66f : 0.78f), h * 0.2f, st);
    TextStyle cs;
    cs.face = Face::regular;
    cs.size = k.side * 0.05f;
    cs.color = WithAlpha(kWhite, 0.9f);
    cs.maxLines = 1;
    DrawText(c, k.caption, w / 2, h * 0.76f, w * 0.6f, h * 0.08f, cs);
}

void Product(Canvas& c, const Look& k) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = k.side;
    Shape box = RoundRect(w / 2, h * 0.54f, s * 0.3f, s * 0.36f, s * 0.05f);
    Shape lid = RoundRect(w / 2, h * 0.16f, s * 0.2f, s * 0.05f, s * 0.02f);
    c.Shadow(Union(box, lid), 0, s * 0.03f, s * 0.05f, k.pal.ShadowColor());
    Color base = k.neutral ? k.pal.Get("silver") : k.accent;
    c.Fill(lid, Darken(base, 0.3f));
    c.Fill(RoundRect(w / 2, h * 0.2f, s * 0.12f, s * 0.04f, 0), Darken(base, 0.2f));
    Paint side = [&](float x, float) {
        // t runs from 0 at the box's left edge to 1 at its right. The mix weight is 0 at t = 0.3,
        // 0.42 at the left edge and 0.98 at the right, which puts the highlight left of the
        // middle.
        float t = (x - (w / 2 - s * 0.3f)) / (s * 0.6f);
        return Mix(Lighten(base, 0.3f), Darken(base, 0.2f),
                   std::clamp(std::fabs(t - 0.3f) * 1.4f, 0.0f, 1.0f));
    };
    c.Fill(box, side);
    Shape band = Intersect(box, RoundRect(w / 2, h * 0.56f, s * 0.3f, s * 0.16f, 0));
    c.Fill(band, k.pal.Get("cream"));
    Mark(c, w / 2, h * 0.45f, s * 0.06f, k.neutral ? k.pal.Get("orange") : k.accent, k.pal.Get("cream"));
    TextStyle st;
    st.size = s * 0.07f;
    st.color = k.pal.Get("ink");
    DrawText(c, k.label, w / 2, h * 0.6f, s * 0.52f, s * 0.14f, st);
}

void Texture(Canvas& c, const Look& k, bool target) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = k.side;
    Color base = k.neutral ? k.pal.Get("orange") : k.accent;
    if (target) {
        // The can-knockdown target surface: rings in the sponsor colour around a bull's eye.
        c.Fill(RoundRect(w / 2, h / 2, w / 2 + 1, h / 2 + 1, 0), k.pal.Get("cream"));
        // Largest first, because each smaller disc paints over the middle of the one before: radii
        // 0.48, 0.39, 0.30, 0.21 and 0.12 of the side. Even steps take the base colour, so the
        // outermost ring and the centre both have it.
        for (int i = 0; i < 5; ++i) {
            float r = s * (0.48f - i * 0.09f);
            c.Fill(Circle(w / 2, h / 2, r), i % 2 == 0 ? base : k.pal.Get("white"));
        }
        Mark(c, w / 2, h / 2, s * 0.07f, kWhite, base);
    } else {
        // Tileable diagonal stripes: the period divides the size on both axes.
        float period = s / 4;
        // At 512 by 512 the period is 128, so a step of one full image is four whole periods and
        // opposite edges meet in the same phase.
        Paint stripes = [&](float x, float y) {
            float v = std::fmod(x + y, period);
            return v < period / 2 ? base : Lighten(base, 0.25f);
        };
        // Reaches one pixel beyond the canvas on each side, so the edge pixels are covered in
        // full.
        c.Fill(RoundRect(w / 2, h / 2, w / 2 + 1, h / 2 + 1, 0), stripes);
        for (int i = 0; i < 2; ++i) {
            float cy = h * (0.25f + 0.5f * i);
            Shape plate = RoundRect(w / 2, cy, s * 0.4f, s * 0.08f, s * 0.08f);
            c.Fill(plate, WithAlpha(kWhite, 0.92f));
            TextStyle st;
            st.size = s * 0.07f;
            st.color = Darken(base, 0.35f);
            st.maxLines = 1;
            DrawText(c, k.label, w / 2, cy, s * 0.7f, s * 0.12f, st);
        }
    }
}

void Flags(Canvas& c, const Look& k, std::uint32_t h32) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    const char* cols[] = {"red",    "green",  "blue", "yellow", "white",
                          "orange", "purple", "sky",  "navy",   "teal"};
    for (int f = 0; f < 3; ++f) {
        float fx = w * (0.18f + f * 0.32f), fy = h * 0.5f;
        float fw = w * 0.12f, fh = h * 0.3f;
        Shape flag = Rotate(RoundRect(fx, fy, fw, fh, h * 0.03f), fx, fy, (f - 1) * 0.12f);
        c.Shadow(flag, 0, h * 0.04f, h * 0.05f, k.pal.ShadowColor());
        // Three stripes, each a different colour from the one before it.
        unsigned pick = (h32 >> (f * 9)) % 10;
        for (int s = 0; s < 3; ++s) {
            // The step is 1 to 9 modulo 10, never 0, which is what makes neighbours differ; the
            // third stripe may still repeat the first. From pick 8 with a remainder of 3, (8 + 1 +
            // 3) % 10 = 2, blue.
            pick = (pick + 1 + ((h32 >> (s * 3 + f * 7)) % 9)) % 10;
            Color col = k.pal.Get(cols[pick]);
            // The stripe turns about the flag's centre by the flag's angle, so it stays parallel
            // to the edges. It is taller than the flag and half a pixel wider per side, to close
            // the seams, and the intersection trims the excess.
            Shape stripe = Intersect(
                flag, Rotate(RoundRect(fx - fw + fw * 2 * (s + 0.5f) / 3, fy, fw / 3 + 0.5f, fh * 2, 0), fx,
                             fy, (f - 1) * 0.12f));
            c.Fill(stripe, col);
        }
        c.Fill(Ring(flag, h * 0.012f), WithAlpha(kWhite, 0.9f));
    }
}

void Team(Canvas& c, const Look& k) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = k.side;
    // Block and triangle are merged first, so they cast one shadow and Grow can inset the whole
    // outline by 0.035s, which leaves the white rim.
    Shape shield =
        Union(RoundRect(w / 2, h * 0.36f, s * 0.34f, s * 0.24f, s * 0.08f),
              Polygon({{w / 2 - s * 0.34f, h * 0.5f}, {w / 2 + s * 0.34f, h * 0.5f}, {w / 2, h * 0.92f}}));
    c.Shadow(shield, 0, s * 0.03f, s * 0.045f, k.pal.ShadowColor());
    c.Fill(shield, kWhite);
    Shape inner = Grow(shield, -s * 0.035f);
    c.Fill(inner, Vertical(inner.y0, Lighten(k.accent, 0.2f), inner.y1, Darken(k.accent, 0.2f)));
    // First letters of the label's first two words: "Red Ball Club" gives "RB", a single word
    // gives one letter.
    std::string initials;
    std::istringstream words(k.label);
    for (std::string wd; words >> wd && initials.size() < 2;) initials.push_back(wd[0]);
    TextStyle st;
    st.face = Face::display;
    st.size = s * 0.3f;
    st.shadow = s * 0.012f;
    DrawText(c, initials, w / 2, h * 0.46f, s * 0.5f, s * 0.32f, st);
}

void Banner(Canvas& c, const Look& k, const std::string& kind) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = k.side;
    float m = s * 0.05f;
    Shape body = RoundRect(w / 2, h / 2 - m * 0.3f, w / 2 - m, h / 2 - m, k.pal.Corner(s));
    c.Shadow(body, 0, k.pal.ShadowOffset(s), k.pal.ShadowBlur(s), k.pal.ShadowColor());
    c.Fill(body, Vertical(body.y0, Lighten(k.accent, 0.25f), body.y1, Darken(k.accent, 0.1f)));
    // Soft hills and a sun: a friendly illustration behind the title.
    c.Fill(Intersect(body, Ellipse(w * 0.25f, h * 1.05f, w * 0.45f, h * 0.35f)), WithAlpha(kWhite, 0.16f));
    c.Fill(Intersect(body, Ellipse(w * 0.8f, h * 1.1f, w * 0.5f, h * 0.4f)), WithAlpha(kWhite, 0.12f));
    // The coupon's text box, 0.66w wide and centred at 0.6w, starts at 0.27w, just right of the
    // perforation at 0.26w.
    bool coupon = kind == "coupon";
    // A coupon is a ticket: the mark on its stub, the text beside it; a banner has a sun and the
    // mark in its corner.
    float textX = coupon ? w * 0.6f : w / 2, textW = coupon ? w * 0.66f : w * 0.75f;
    if (coupon) {
        Mark(c, w * 0.13f, h / 2, s * 0.13f, kWhite, Lighten(k.accent, 0.1f));
        // The first half of each 0.06s period is drawn and the rest is transparent: with s = 200,
        // 6 pixels on and 6 off.
        Paint dash = [&](float, float y) {
            return WithAlpha(kWhite, std::fmod(y, s * 0.06f) < s * 0.03f ? 0.8f : 0.0f);
        };
        c.Fill(RoundRect(w * 0.26f, h / 2, s * 0.006f, h / 2 - m * 2, 0), dash);
    } else {
        c.Fill(Circle(w * 0.82f, h * 0.28f, s * 0.12f), WithAlpha(k.pal.Get("yellow"), 0.9f));
        Mark(c, w * 0.18f, h * 0.3f, s * 0.1f, kWhite, Lighten(k.accent, 0.1f));
    }
    TextStyle st;
    st.face = Face::display;
    st.size = s * 0.14f;
    st.shadow = s * 0.01f;
    st.shadowColor = WithAlpha(Darken(k.accent, 0.6f), 0.4f);
    DrawText(c, k.label, textX, h * 0.5f, textW, h * 0.3f, st);
    TextStyle cs;
    cs.face = Face::regular;
    cs.size = s * 0.06f;
    cs.maxLines = 1;
    DrawText(c, coupon ? "Coupon sconto" : k.caption, textX, h * 0.74f, textW * 0.8f, h * 0.1f, cs);
}

void Tutorial(Canvas& c, const Look& k) {
    float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height()), s = k.side;
    float m = s * 0.05f;
    Shape body = RoundRect(w / 2, h / 2 - m * 0.3f, w / 2 - m, h / 2 - m, k.pal.Corner(s));
    c.Shadow(body, 0, k.pal.ShadowOffset(s), k.pal.ShadowBlur(s), k.pal.ShadowColor());
    c.Fill(body, Vertical(body.y0, kWhite, body.y1, k.pal.Get("cream")));
    Shape phone = RoundRect(w * 0.3f, h / 2, s * 0.16f, s * 0.3f, s * 0.04f);
    c.Fill(phone, k.pal.Get("ink"));
    c.Fill(RoundRect(w * 0.3f, h / 2, s * 0.14f, s * 0.26f, s * 0.02f),
           Vertical(h * 0.2f, Lighten(k.accent, 0.2f), h * 0.8f, k.accent));
    Mark(c, w * 0.3f, h * 0.45f, s * 0.07f, kWhite, k.accent);
    c.Fill(Circle(w * 0.36f, h * 0.62f, s * 0.05f), WithAlpha(kWhite, 0.6f));
    TextStyle st;
    st.size = s * 0.1f;
    st.color = k.pal.Get("ink");
    DrawText(c, k.label, w * 0.68f, h * 0.45f, w * 0.5f, h * 0.3f, st);
    TextStyle cs;
    cs.face = Face::regular;
    cs.size = s * 0.055f;
    cs.color = k.pal.Get("inkSoft");
    cs.maxLines = 1;
    DrawText(c, k.caption, w * 0.68f, h * 0.65f, w * 0.5f, h * 0.1f, cs);
}

}  // namespace

// Reads one path per line; blank lines and those starting with # are skipped, and a repeated path
// keeps its first place. The first bad line ends the parse with an empty list and a message in
// error. Success leaves error untouched, and a manifest without paths also gives an empty list, so
// callers should pass error in empty and test it.
std::vector<std::string> ParseManifest(const std::string& text, std::string& error) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        auto b = line.find_first_not_of(" \t\r"), e = line.find_last_not_of(" \t\r");
        if (b == std::string::npos || line[b] == '#') continue;
        line = line.substr(b, e - b + 1);
        bool lower = std::none_of(line.begin(), line.end(), [](unsigned char c) { return std::isupper(c); });
        // Refusing ".." and backslashes keeps a path from climbing out of the root, and refusing
        // "//" prevents a second spelling that the duplicate check would miss. The length test
        // wants a name before ".png": the 20-character root plus ".png" is 24 long and fails,
        // "x.png" makes 25 and passes.
        bool ok = lower && line.rfind("assets/assetbundles/", 0) == 0 &&
                  line.find("..") == std::string::npos && line.find("//") == std::string::npos &&
                  line.find('\\') == std::string::npos &&
                  (EndsWith(line, ".png") || EndsWith(line, ".jpg") || EndsWith(line, ".jpeg")) &&
                  line.size() > std::string("assets/assetbundles/x.png").size() - 1;
        if (!ok) {
            error = "bundle manifest line " + std::to_string(lineNo) +
                    " is not a lower-case assets/assetbundles/… PNG or JPG path: " + line;
            return {};
        }
        if (seen.insert(line).second) out.push_back(line);
    }
    return out;
}

// Makes a title from the file name: with "img" listed under dropWords, "img_red-ball.png" gives
// "Red Ball". A name made only of dropped words falls back to the caption.
std::string LabelForPath(const std::string& path, const nlohmann::json& styles) {
    std::string stem = path.substr(path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find_last_of('.'));
    std::replace(stem.begin(), stem.end(), '_', ' ');
    std::replace(stem.begin(), stem.end(), '-', ' ');
    std::set<std::string> drop;
    if (styles.contains("dropWords"))
        for (auto& d : styles["dropWords"]) drop.insert(d.get<std::string>());
    std::istringstream words(stem);
    std::vector<std::string> kept;
    for (std::string w; words >> w;)
        if (!drop.count(w)) kept.push_back(w);
    std::string joined;
    for (auto& w : kept) joined += (joined.empty() ? "" : " ") + w;
    // Looked up before capitals are set, so for manifest paths the phrase keys must be lower case,
    // single-spaced and free of dropped words.
    if (styles.contains("phrases") && styles["phrases"].contains(joined))
        return styles["phrases"][joined].get<std::string>();
    if (kept.empty()) return Caption(path, styles);
    std::string label;
    for (auto& w : kept) {
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        label += (label.empty() ? "" : " ") + w;
    }
    return label;
}

Bytes DrawBundleImage(const std::string& path, const nlohmann::json& styles, const Palette& pal) {
    nlohmann::json rule = {{"style", "sponsor"}, {"w", 512}, {"h", 512}};
    // The first rule whose match text occurs anywhere in the path wins, so narrow rules must stand
    // before broad ones. It replaces the default as a whole; the value calls below fill in the
    // keys it lacks.
    if (styles.contains("rules"))
        for (auto& r : styles["rules"])
            if (path.find(r.value("match", std::string())) != std::string::npos) {
                rule = r;
                break;
            }
    int w = rule.value("w", 512), h = rule.value("h", 512);
    std::string style = rule.value("style", std::string("sponsor"));
    std::uint32_t h32 = Fnv(path);
    std::vector<std::string> accents = {"orange", "green", "blue", "purple"};
    // A list from the styles must not be empty, since its size is the divisor below; changing its
    // length reassigns existing colours.
    if (styles.contains("accents")) accents = styles["accents"].get<std::vector<std::string>>();
    std::string label = LabelForPath(path, styles);
    // Neutral is told by the finished label. Capitals set word by word would give "Spazio
    // Sponsor", so a match comes from a phrase or a caption; rewording that text in the styles
    // turns the neutral look off.
    Look look{pal,
              pal.Get(accents[h32 % accents.size()]),
              label,
              Caption(path, styles),
              label == "Spazio sponsor",
              static_cast<float>(std::min(w, h))};
    bool jpg = !EndsWith(path, ".png");
    Canvas c(w, h);
    // The two texture styles are left out because they paint the whole canvas themselves.
    if (jpg && style != "texture" && style != "targetTexture")  // JPEG has no alpha: lay the card on cream
        c.Fill(RoundRect(w / 2.0f, h / 2.0f, w / 2.0f + 1, h / 2.0f + 1, 0), pal.Get("cream"));
    if (style == "logo")
        SponsorCard(c, look, true);
    else if (style == "product")
        Product(c, look);
    else if (style == "texture")
        Texture(c, look, false);
    else if (style == "targetTexture")
        Texture(c, look, true);
    else if (style == "flags")
        Flags(c, look, h32);
    else if (style == "team")
        Team(c, look);
    else if (style == "tutorial")
        Tutorial(c, look);
    else if (style == "banner" || style == "coupon")
        Banner(c, look, style);
    else
        SponsorCard(c, look, false);
    auto rgba = c.ToRGBA8();
    return jpg ? EncodeJpg(rgba, w, h, 90) : EncodePng(rgba, w, h);
}

}  // namespace assetgen
