/*
 * Turns a JSON clip entry into an encoded clip: MakeClip picks a recipe function, which draws its
 * still layers and sprite poses once, then passes a per-frame callback and an optional soundtrack
 * to EncodeClip. The callback starts each frame by copying the stored background over the canvas
 * and derives all motion from the frame index, so frames do not depend on one another. It captures
 * the recipe's locals by reference and is therefore valid only while that recipe function is
 * running. Errors travel back as text, and an empty text means success.
 */
#include "tools/assetgen/Clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Sprites.h"
#include "tools/assetgen/Text.h"
#include "tools/assetgen/Video.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Color kWhite{1, 1, 1, 1};

// Cubic ease-out: fast at first, then settling, so 0.5 gives 0.875. Input outside 0 to 1 is held
// at the ends, which lets callers pass times before the start or long after the finish.
float Ease(float t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : 1 - (1 - t) * (1 - t) * (1 - t);
}

// A fixed layer: the background gradient, soft circles and the title, drawn once per clip.
Canvas Backdrop(int w, int h, Color top, Color bottom) {
    Canvas c(w, h);
    // The rectangle reaches one pixel past the canvas on each side, so its soft edge falls outside
    // the picture.
    c.Fill(RoundRect(w / 2.0f, h / 2.0f, w / 2.0f + 1, h / 2.0f + 1, 0),
           Vertical(0, top, static_cast<float>(h), bottom));
    for (int i = 0; i < 6; ++i) {
        // The circles step evenly to the right, while (i * 5) % 6 runs 0, 5, 4, 3, 2, 1, so the
        // second starts low and the later ones climb.
        float x = w * (0.1f + 0.17f * i), y = h * (0.15f + 0.13f * ((i * 5) % 6));
        c.Fill(Circle(x, y, w * (0.05f + 0.02f * (i % 3))), WithAlpha(kWhite, 0.07f));
    }
    return c;
}

Canvas TitleLayer(int w, int h, const std::string& title, const std::string& subtitle, const Palette& pal) {
    Canvas c(w, h);
    TextStyle st;
    st.face = Face::display;
    // Sizes are fractions of the clip's width, so the lettering scales with it: a width of 360
    // gives a size of 46.8 and an outline of 2.88.
    st.size = w * 0.13f;
    st.outline = w * 0.008f;
    st.outlineColor = WithAlpha(pal.Get("ink"), 0.5f);
    st.shadow = w * 0.012f;
    DrawText(c, title, w / 2.0f, h * 0.2f, w * 0.86f, h * 0.16f, st);
    if (!subtitle.empty()) {
        TextStyle ss;
        ss.face = Face::bold;
        ss.size = w * 0.055f;
        ss.shadow = 2;
        DrawText(c, subtitle, w / 2.0f, h * 0.33f, w * 0.8f, h * 0.08f, ss);
    }
    return c;
}

std::string HomeVideo(const nlohmann::json& e, const Palette& pal, const std::string& path) {
    ClipSpec spec;
    spec.width = e.value("w", 360), spec.height = e.value("h", 640), spec.fps = e.value("fps", 24);
    float seconds = e.value("seconds", 8.0f);
    // Rounded to whole frames: 8 seconds at 24 fps make 192.
    spec.frames = static_cast<int>(std::lround(seconds * spec.fps));
    int game = e.value("game", 1);
    Color gc = pal.Game(game);
    int w = spec.width, h = spec.height;
    Canvas back = Backdrop(w, h, Lighten(gc, 0.25f), Darken(gc, 0.25f));
    Canvas title =
        TitleLayer(w, h, e.value("title", std::string("Giostra")), "Gioco " + std::to_string(game), pal);
    nlohmann::json flower = {
        {"recipe", "flower"}, {"size", w * 2 / 3}, {"color", "white"}, {"center", "yellow"}, {"petals", 10}};
    nlohmann::json coin = {{"recipe", "coin"}, {"size", w / 6}};
    std::vector<Canvas> coins;
    for (int i = 0; i < 8; ++i) coins.push_back(*DrawSprite(coin, pal, i / 8.0f).canvas);
    // The flower repeats itself every petal step (t = 1), so a few steps are drawn once and reused.
    const int steps = 12;
    std::vector<Canvas> flowers;
    for (int i = 0; i < steps; ++i)
        flowers.push_back(*DrawSprite(flower, pal, static_cast<float>(i) / steps).canvas);
    spec.draw = [&](Canvas& c, int f) {
        float t = static_cast<float>(f) / spec.fps;
        c = back;
        // The flower spins fast, then slows to a stop, like the hub's roll.
        float spin = seconds * 0.6f;
        // Counts petal steps and eases out to exactly 30, so the fraction used below ends at 0 and
        // the flower rests in its first pose. In an 8-second clip the spin lasts 4.8 seconds; at
        // 2.4 the value is 26.25, which selects flowers[3].
        float turn = t < spin ? (1 - std::pow(1 - t / spin, 3.0f)) * 30 : 30;
        // A fraction just under 1 can round up to 12, and the modulo brings that back to pose 0.
        const Canvas& fl =
            flowers[static_cast<size_t>(std::lround((turn - std::floor(turn)) * steps)) % steps];
        float pulse = 1 + 0.04f * std::sin(t * 6);
        int fw = fl.Width();
        // The pulse enters only the vertical offset, so the flower sways up and down by up to 2%
        // of its width while its size stays fixed.
        c.Draw(fl, static_cast<int>(w / 2.0f - fw / 2.0f), static_cast<int>(h * 0.58f - fw / 2.0f * pulse));
        for (int i = 0; i < 6; ++i) {
            // Each coin runs the same fall a sixth of a cycle apart. y goes from -w / 6 to h + w /
            // 6, so a coin of size w / 6 wraps round while it is out of view.
            float ct = std::fmod(t * 0.6f + i / 6.0f, 1.0f);
            float x = w * (0.12f + 0.15f * i), y = -w / 6.0f + ct * (h + w / 3.0f);
            c.Draw(coins[(f + i * 3) % coins.size()], static_cast<int>(x - w / 12.0f), static_cast<int>(y));
        }
        // The title slides down from 0.3 of the height above its place and fades in over the first
        // 0.8 seconds.
        c.Draw(title, 0, static_cast<int>((1 - Ease(t / 0.8f)) * -h * 0.3f), Ease(t / 0.8f));
        // Time bar along the bottom.
        float bw = w * 0.7f, by = h * 0.93f;
        c.Fill(RoundRect(w / 2.0f, by, bw / 2, h * 0.012f, h * 0.012f), WithAlpha(pal.Get("ink"), 0.3f));
        float p = std::clamp(t / seconds, 0.0f, 1.0f);
        // The bar's left end stays fixed because centre and half width grow together: at width 360
        // and p = 0.5 it spans 54 to 180. The first 2% is left out, where the bar would be a mere
        // sliver.
        if (p > 0.02f)
            c.Fill(RoundRect(w / 2.0f - bw / 2 + bw * p / 2, by, bw * p / 2, h * 0.012f, h * 0.012f), kWhite);
    };
    std::string err;
    nlohmann::json jingle = {{"recipe", "music"}, {"seconds", seconds}, {"bpm", 120},
                             {"key", "C3"},       {"seed", 100 + game}, {"volume", 0.5}};
    // The seed comes from the game number, so each game keeps its own seed from run to run. A
    // synthesis error is returned before any encoding starts.
    if (e.value("audio", true)) spec.audio = SynthSound(jingle, err);
    if (!err.empty()) return err;
    return EncodeClip(path, spec);
}

std::string IntroVideo(const nlohmann::json& e, const Palette& pal, const std::string& path) {
    ClipSpec spec;
    spec.width = e.value("w", 360), spec.height = e.value("h", 640), spec.fps = e.value("fps", 24);
    float seconds = e.value("seconds", 6.0f);
    spec.frames = static_cast<int>(std::lround(seconds * spec.fps));
    int w = spec.width, h = spec.height;
    Color a = pal.Get(e.value("color", std::string("orange"))),
          b = pal.Get(e.value("color2", std::string("yellow")));
    Canvas back = Backdrop(w, h, a, b);
    Canvas title =
        TitleLayer(w, h, e.value("title", std::string("Benvenuto")), e.value("subtitle", std::string()), pal);
    nlohmann::json robot = {{"recipe", e.value("figure", std::string("robot"))}, {"size", w * 3 / 4}};
    nlohmann::json confetti = {{"recipe", "object"}, {"kind", "confetti"}, {"size", w}};
    Canvas conf = *DrawSprite(confetti, pal).canvas;
    std::vector<Canvas> poses;
    for (int i = 0; i < 12; ++i) poses.push_back(*DrawSprite(robot, pal, i / 12.0f).canvas);
    spec.draw = [&](Canvas& c, int f) {
        float t = static_cast<float>(f) / spec.fps;
        c = back;
        // One fall takes four seconds and covers half the height. The second layer starts half a
        // height below the first, so it begins where the upper one ends.
        float fall = std::fmod(t * 0.25f, 1.0f);
        c.Draw(conf, 0, static_cast<int>(-h * 0.2f + fall * h * 0.5f), 0.9f);
        c.Draw(conf, 0, static_cast<int>(h * 0.3f + fall * h * 0.5f), 0.6f);
        // The twelve poses repeat every twelve frames, half a second at 24 fps, so the pace of the
        // movement follows the frame rate.
        const Canvas& r = poses[f % poses.size()];
        float rise = Ease(t / 1.2f);
        float bob = std::sin(t * 3) * h * 0.01f;
        // The figure rises from 0.86 to 0.36 of the height in 1.2 seconds, while the sine keeps it
        // bobbing by 1% of the height.
        c.Draw(r, w / 2 - r.Width() / 2, static_cast<int>(h * 0.36f + (1 - rise) * h * 0.5f + bob));
        // The time is negative for the first half second, and Ease turns that into opacity 0.
        c.Draw(title, 0, 0, Ease((t - 0.5f) / 0.8f));
    };
    std::string err;
    nlohmann::json jingle = {{"recipe", "music"}, {"seconds", seconds},         {"bpm", 100},
                             {"key", "F3"},       {"seed", e.value("seed", 7)}, {"volume", 0.5}};
    if (e.value("audio", true)) spec.audio = SynthSound(jingle, err);
    if (!err.empty()) return err;
    return EncodeClip(path, spec);
}

}  // namespace

std::string MakeClip(const nlohmann::json& e, const Palette& pal, const std::string& path) {
    std::string recipe = e.value("recipe", std::string());
    if (recipe == "homeVideo") return HomeVideo(e, pal, path);
    if (recipe == "intro") return IntroVideo(e, pal, path);
    // An entry without a recipe also ends here, with an empty name in the message.
    return "unknown clip recipe \"" + recipe + "\"";
}

const std::vector<std::string>& ClipRecipes() {
    // Must list the same names that MakeClip compares against; a new recipe has to be added in
    // both places.
    static const std::vector<std::string> names = {"homeVideo", "intro"};
    return names;
}

}  // namespace assetgen
