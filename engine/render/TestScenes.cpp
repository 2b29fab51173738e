/*
 * Generates small textures in code and uses them to draw two repeatable scenes, one of UI elements
 * and one in 3D. The UI scene renders a cube into a texture, then fills a batch that shows that
 * texture and submits it. The 3D scene moves its particles only in Advance, while Pass assembles a
 * fresh description of camera, light and draws from the current state. Both scenes create their
 * GPU resources in the constructor and release them in the destructor through a renderer held by
 * reference, which must therefore outlive them.
 */
#include "engine/render/TestScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"

namespace giostra::render {

namespace {
// Takes red from the top byte of the low 24 bits and ignores anything above: 0xF28C28 gives 242,
// 140 and 40 over 255, about 0.95, 0.55 and 0.16.
Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f,
            a};
}

// Clamps before scaling so that out-of-range colours cannot wrap in the byte, and rounds to
// nearest: 0.5 becomes 127.5 and is stored as 128. Coordinates are not checked here, so callers
// must stay inside the buffer.
void Put(PixelBuffer& p, int x, int y, Color c) {
    std::uint8_t* d = p.At(x, y);
    for (int i = 0; i < 4; ++i) d[i] = std::uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
}

// Each call multiplies on the right, so a vertex is scaled first, then turned about z, x and y,
// and moved last. Changing the order of the calls changes the pose.
glm::mat4 Trs(glm::vec3 t, glm::vec3 eulerDegrees, glm::vec3 s) {
    glm::mat4 m = glm::translate(glm::mat4(1), t);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
    return glm::scale(m, s);
}
}  // namespace

// Turns the distance from each pixel centre to the outline into soft coverage. A radius of half
// the size makes a circle, which is how the UI scene gets its dots and ring.
PixelBuffer MakeRoundedRect(int size, float radius, Color fill, Color border, float borderWidth) {
    PixelBuffer p = MakePixels(size, size, {1, 1, 1, 0});
    float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Signed distance to the rounded rectangle's outline (negative inside).
            glm::vec2 q = glm::abs(glm::vec2(x + 0.5f - half, y + 0.5f - half)) - glm::vec2(half - radius);
            // The first term measures outside the corner centres and the second inside them. For
            // size 96 and radius 32, the leftmost pixel of row 48 has q = (31.5, -15.5), so d =
            // 31.5 + 0 - 32 = -0.5, just inside.
            float d = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same ramp moved inwards by the border width. With width 3, that row's pixels 0
            // to 2 get 0 and take the border colour; pixel 3 has d = -3.5, gets 1 and takes the
            // fill.
            float inner = std::clamp(0.5f - (d + borderWidth), 0.0f, 1.0f);
            Color c = glm::mix(border, fill, inner);
            // Only alpha fades at the edge; the colour stays at full strength.
            c.a *= coverage;
            Put(p, x, y, c);
        }
    }
    return p;
}

PixelBuffer MakeChecker(int size, int cells, Color a, Color b) {
    PixelBuffer p = MakePixels(size, size, a);
    // Integer division gives 64 / 8 = 8 pixels per cell, and the minimum of 1 covers more cells
    // than pixels. When the size does not divide evenly, the remainder forms extra cells. The cell
    // count must not be zero.
    int cell = std::max(1, size / cells);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (((x / cell) + (y / cell)) % 2) Put(p, x, y, b);
        }
    }
    return p;
}

// Draws vertical bands with a white block in the middle of every even one. The stripe count must
// be above zero and no larger than the width, or the divisions and remainders below divide by
// zero.
PixelBuffer MakeStripes(int width, int height, int stripes, Color a, Color b) {
    PixelBuffer p = MakePixels(width, height, a);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int band = (x * stripes) / width;
            bool dotRow = y > height / 3 && y < 2 * height / 3;
            if (band % 2) Put(p, x, y, b);
            // For 256 × 64 with 8 stripes a band is 32 pixels wide, so the block covers columns 11
            // to 20 of the band and rows 22 to 41.
            if (dotRow && band % 2 == 0 && (x % (width / stripes)) > width / stripes / 3 &&
                (x % (width / stripes)) < 2 * width / stripes / 3) {
                Put(p, x, y, Hex(0xFFFFFF));
            }
        }
    }
    return p;
}

// ---------------------------------------------------------------- UI scene

UiTestScene::UiTestScene(Renderer& r, int rows) : renderer(r), fonts(&r), listRows(rows) {
    // Without the font nothing else is created: ready stays false and the reason is kept for
    // Error(). Build and Draw do not test ready, so callers check Ready() first.
    if (Status s = fonts.AddRoboto(); !s) {
        error = s.Error();
        return;
    }
    rounded = renderer.CreateTexture(MakeRoundedRect(96, 32, Hex(0xFFFFFF), Hex(0xD0C8BC), 3));
    circle = renderer.CreateTexture(MakeRoundedRect(128, 64, Hex(0xFFFFFF), Hex(0xFFFFFF), 0));
    checker = renderer.CreateTexture(MakeChecker(64, 8, Hex(0x2B3A67), Hex(0x3F5291)), {false, true, false});
    preview = renderer.CreateRenderTexture(320, 280);
    cube = renderer.CreateMesh(MakeCube());
    ready = rounded && circle && checker && preview && cube;
    if (!ready) error = "UI test scene: textures or render texture not made";
}

// Also runs after a failed setup, because the constructor returns normally instead of throwing.
UiTestScene::~UiTestScene() {
    renderer.DestroyTexture(rounded);
    renderer.DestroyTexture(circle);
    renderer.DestroyTexture(checker);
    renderer.DestroyRenderTexture(preview);
    renderer.DestroyMesh(cube);
}

// Refills the batch from scratch on each call, in painting order, so later elements cover earlier
// ones. The helpers count what they submit and direct calls to the batch add to the count by hand.
// With 8 rows the total is 21 fixed elements plus 3 per row, 45.
void UiTestScene::Build(UiBatch& b, float scroll) {
    b.Clear();
    elements = 0;
    // Text layout needs the real pixel density: a target 960 pixels high gives 0.5 pixels per
    // canvas unit. Draw therefore leaves the preview target before calling Build.
    float ppu = float(renderer.TargetSize().y) / kCanvasHeight;
    auto sliced = [&](Rect r, Color c) {
        UiImage im;
        im.rect = r;
        im.texture = rounded;
        im.spriteSize = {96, 96};
        // The 40-pixel borders contain the whole 32-pixel corner radius, so the curves stay out of
        // the 16-pixel middle that stretches.
        im.border = {40, 40, 40, 40};
        im.borderScale = 0.8f;
        im.color = c;
        im.type = ImageType::Sliced;
        b.AddImage(im);
        ++elements;
    };
    auto text = [&](std::string_view rich, Rect r, float size, Color color, HorizontalAlign h,
                    VerticalAlign v, bool bold = false) {
        // The base run supplies size, colour and weight wherever the markup does not set its own.
        TextRun base;
        base.size = size;
        base.color = color;
        base.bold = bold;
        TextSettings s;
        s.rect = r;
        s.horizontal = h;
        s.vertical = v;
        s.lineSpacing = 1.1f;
        s.pixelsPerUnit = ppu;
        b.AddText(fonts.Layout(ParseRichText(rich, base), s), fonts);
        ++elements;
    };
    auto quad = [&](Rect r, Color c, TextureHandle t = {}, Rect uv = {0, 0, 1, 1}) {
        b.AddQuad(r, c, t, uv);
        ++elements;
    };

    // Background and header with a tiled pattern.
    quad({0, 0, kCanvasWidth, kCanvasHeight}, Hex(0xF3EEE6));
    // 1080 / 13.5 and 200 / 2.5 both give 80 units per repeat, which keeps the checks square.
    quad({0, 1720, kCanvasWidth, 200}, Hex(0xFFFFFF), checker, {0, 0, 13.5f, 2.5f});
    text("<b>Giostra</b>", {0, 1720, kCanvasWidth, 200}, 84, Hex(0xFFFFFF), HorizontalAlign::Center,
         VerticalAlign::Middle);
    // A faded badge (canvas group alpha 0.5).
    b.PushAlpha(0.5f);
    sliced({860, 1760, 180, 76}, Hex(0xF28C28));
    text("Demo", {860, 1760, 180, 76}, 38, Hex(0xFFFFFF), HorizontalAlign::Center, VerticalAlign::Middle,
         true);
    // Must match the push above, or the panel and everything after it would be faded too.
    b.PopAlpha();

    // The panel: sliced rounded image, rich text, bars.
    sliced({80, 760, 920, 900}, Hex(0xFFFFFF));
    text(
        "<b>Benvenuto</b> nella <color=#E0457B>Giostra</color> dei giochi: <size=62>gioca</size> ogni giorno "
        "e "
        "fai vincere la tua <b><color=#1E88E5>squadra</color></b>!",
        {130, 1370, 820, 250}, 46, Hex(0x333333), HorizontalAlign::Left, VerticalAlign::Top);
    text("Punti", {130, 1290, 400, 60}, 38, Hex(0x555555), HorizontalAlign::Left, VerticalAlign::Bottom);
    text("<b>650</b> / 1.000", {550, 1290, 400, 60}, 38, Hex(0x555555), HorizontalAlign::Right,
         VerticalAlign::Bottom);
    sliced({130, 1216, 820, 64}, Hex(0xDCD6CD));
    UiImage bar;
    // Sits 10 units inside the track on each side. A fill of 0.65 covers 520 of the 800 units, in
    // step with the 650 / 1.000 label.
    bar.rect = {140, 1226, 800, 44};
    bar.color = Hex(0x3DBE6A);
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.65f;
    b.AddImage(bar);
    ++elements;

    // Radial and vertical fills.
    UiImage ring;
    ring.rect = {150, 880, 260, 260};
    ring.texture = circle;
    ring.color = Hex(0xE5E0D8);
    b.AddImage(ring);
    // The same image is submitted twice: the full grey disc first, then the orange 70% sector, 252
    // degrees, on top.
    ring.color = Hex(0xF28C28);
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = FillOrigin::RadialTop;
    ring.fillAmount = 0.7f;
    b.AddImage(ring);
    elements += 2;
    UiImage hole = ring;
    // The copy inherits the radial fill, so the type is reset to draw a whole disc. Inset by 45
    // units on each side, it leaves a ring 45 units thick.
    hole.type = ImageType::Simple;
    hole.rect = {195, 925, 170, 170};
    hole.color = Hex(0xFFFFFF);
    b.AddImage(hole);
    ++elements;
    text("<b>70%</b>", {195, 925, 170, 170}, 44, Hex(0x333333), HorizontalAlign::Center,
         VerticalAlign::Middle);
    quad({460, 880, 60, 260}, Hex(0xDCD6CD));
    UiImage vbar;
    vbar.rect = {460, 880, 60, 260};
    vbar.color = Hex(0x1E88E5);
    vbar.type = ImageType::Filled;
    vbar.fillMethod = FillMethod::Vertical;
    vbar.fillOrigin = FillOrigin::Bottom;
    // 0.4 of 260 units fills the lowest 104.
    vbar.fillAmount = 0.4f;
    b.AddImage(vbar);
    ++elements;
    // A raw image showing a render texture.
    b.AddRawImage({580, 870, 360, 280}, renderer.ColorTexture(preview));
    ++elements;

    // The button.
    sliced({290, 600, 500, 124}, Hex(0xF28C28));
    text("GIOCA ORA", {290, 600, 500, 124}, 54, Hex(0xFFFFFF), HorizontalAlign::Center, VerticalAlign::Middle,
         true);

    // The scroll list: rows under a mask, moved by the scroll offset.
    Rect view{80, 80, 920, 470};
    sliced(view, Hex(0xEAE4DA));
    // Inset by 10 units to keep the frame of the list visible. Rows depend on this mask for
    // clipping, since the loop submits them all, even those far outside the view.
    b.PushMask({view.x + 10, view.y + 10, view.width - 20, view.height - 20});
    const unsigned teamColors[] = {0xE53935, 0x1E88E5, 0x43A047, 0xFDD835, 0x8E24AA, 0xFB8C00};
    const char* teams[] = {"Rossa", "Blu", "Verde", "Gialla", "Viola", "Arancio"};
    for (int i = 0; i < listRows; ++i) {
        // Rows are 120 apart and 110 high, and a larger scroll moves them up. At scroll 70 the
        // first row spans 500 to 610 while the mask ends at 540, so just its lower 40 units show.
        float top = view.YMax() - 10 + scroll - float(i) * 120;
        Rect row{view.x + 20, top - 110, view.width - 40, 110};
        quad(row, i % 2 ? Hex(0xFFFFFF) : Hex(0xF7F3EC));
        UiImage dot;
        dot.rect = {row.x + 20, row.y + 20, 70, 70};
        dot.texture = circle;
        // The colour and the team name use the same index, so they stay paired when the list
        // passes six rows.
        dot.color = Hex(teamColors[i % 6]);
        b.AddImage(dot);
        ++elements;
        std::string label = "<b>" + std::to_string(i + 1) + ".</b> Squadra " + teams[i % 6] +
                            " — <color=#E0457B>" + std::to_string(2500 - i * 175) + "</color> punti";
        text(label, {row.x + 110, row.y, row.width - 130, row.height}, 40, Hex(0x333333),
             HorizontalAlign::Left, VerticalAlign::Middle);
    }
    b.PopMask();
}

// The order matters: the UI samples the preview texture, so the cube has to be rendered before the
// batch is drawn.
void UiTestScene::Draw(float scroll) {
    // The preview: a lit cube drawn into the render texture first.
    renderer.BeginTarget(preview);
    WorldPass p;
    p.camera.position = {0, 1.6f, -3};
    p.camera.rotation = LookRotation(glm::vec3(0) - p.camera.position);
    p.camera.clearColor = Hex(0x2B3A67);
    MeshDraw m;
    m.mesh = cube;
    m.model = Trs({0, 0, 0}, {0, 35, 0}, glm::vec3(1.2f));
    m.material.color = Hex(0xF28C28);
    p.meshes.push_back(m);
    renderer.DrawWorld(p);
    renderer.BeginTarget({});
    renderer.Clear(Hex(0x000000));
    Build(batch, scroll);
    renderer.DrawUi(batch, {kCanvasWidth, kCanvasHeight});
}

// ---------------------------------------------------------------- 3D scene

namespace {
// A looping stream, unlike a single burst: 12 bubbles a second living 2 to 3 seconds settle at
// about 30 alive. The box has no height, so they all start on one level.
ParticleSettings BubbleSettings() {
    ParticleSettings s;
    s.looping = true;
    s.duration = 2;
    s.rateOverTime = 12;
    s.shape = EmitterShape::Box;
    s.boxSize = {1.2f, 0, 0.4f};
    s.startSpeed = {0.6f, 1.0f};
    s.startLifetime = {2, 3};
    s.startSize = {0.12f, 0.3f};
    s.startColor = {0.75f, 0.9f, 1, 0.7f};
    s.startColorAlt = {0.9f, 0.97f, 1, 0.9f};
    s.colorOverLifetimeStart = {1, 1, 1, 1};
    s.colorOverLifetimeEnd = {1, 1, 1, 0.2f};
    return s;
}
}  // namespace

// Fixed seeds make the effects repeat exactly. No time is simulated here, so callers use Advance
// to reach a later moment before drawing.
WorldTestScene::WorldTestScene(Renderer& r)
    : renderer(r),
      confetti(ConfettiBurst(), 7),
      sparks(ExplosionBurst(), 11),
      bubbles(BubbleSettings(), 3) {
    cube = renderer.CreateMesh(MakeCube());
    sphere = renderer.CreateMesh(MakeSphere());
    cylinder = renderer.CreateMesh(MakeCylinder());
    capsule = renderer.CreateMesh(MakeCapsule());
    plane = renderer.CreateMesh(MakePlane(16, 16, 16));
    torus = renderer.CreateMesh(MakeTorus(0.6f, 0.22f));
    cone = renderer.CreateMesh(MakeCone());
    checker = renderer.CreateTexture(MakeChecker(128, 8, Hex(0xC9C2B6), Hex(0xAFA797)), {true, true, true});
    stripes =
        renderer.CreateTexture(MakeStripes(256, 64, 8, Hex(0xE0457B), Hex(0x2B3A67)), {true, true, false});
    stripesAlt =
        renderer.CreateTexture(MakeStripes(256, 64, 4, Hex(0x43A047), Hex(0xFDD835)), {true, true, false});
    spriteTexture = renderer.CreateTexture(MakeRoundedRect(64, 14, Hex(0xFFFFFF), Hex(0x2B3A67), 5));
    confetti.Play();
    sparks.Play();
    bubbles.Play();
}

WorldTestScene::~WorldTestScene() {
    for (MeshHandle m : {cube, sphere, cylinder, capsule, plane, torus, cone}) renderer.DestroyMesh(m);
    for (TextureHandle t : {checker, stripes, stripesAlt, spriteTexture}) renderer.DestroyTexture(t);
}

// Rounds up to whole steps and carries nothing over: Advance(0.04) runs 3 steps, while four calls
// of Advance(0.01) run 4. Zero or negative time runs none. To reproduce a frame, repeat the same
// calls.
void WorldTestScene::Advance(float seconds) {
    const float step = 1.0f / 60.0f;
    // The small margin stops rounding in the running sum from adding a step, so 0.5 seconds gives
    // 30 steps and not 31.
    for (float t = 0; t + 1e-6f < seconds; t += step) {
        confetti.Simulate(step, glm::translate(glm::mat4(1), {-1.3f, 0.2f, 2.6f}));
        sparks.Simulate(step, glm::translate(glm::mat4(1), {0.5f, 2.5f, 1.2f}));
        bubbles.Simulate(step, glm::translate(glm::mat4(1), {0.9f, 0.1f, -2.2f}));
    }
}

WorldPass WorldTestScene::Pass() const {
    WorldPass p;
    p.camera.position = {0, 4.2f, -8.5f};
    p.camera.rotation = LookRotation(glm::vec3(0, 1.2f, 0.5f) - p.camera.position);
    p.camera.fieldOfView = 55;
    p.camera.clearColor = Hex(0x9FC9EB);
    // Normalised because the lit shader uses the dot product with this vector directly as
    // brightness. It is the way the light travels, here downwards, and the shader negates it.
    p.lighting.direction = glm::normalize(glm::vec3(0.5f, -1.0f, 0.7f));
    p.lighting.ambient = {0.38f, 0.38f, 0.42f, 1};

    // The returned pointer is good only until the next call, since adding a mesh may move the
    // vector's storage. The ground's tiling is therefore set straight away.
    auto mesh = [&](MeshHandle h, glm::mat4 model, Color c, TextureHandle t = {}) {
        MeshDraw d;
        d.mesh = h;
        d.model = model;
        d.material.color = c;
        d.material.mainTexture = t;
        p.meshes.push_back(d);
        return &p.meshes.back();
    };
    MeshDraw* ground = mesh(plane, glm::mat4(1), Hex(0xFFFFFF), checker);
    // Four repeats of the 8-cell texture put 32 checks across one unit of uv.
    ground->material.tiling = {4, 4};
    mesh(cube, Trs({-1.5f, 0.5f, 0.3f}, {0, 30, 0}, glm::vec3(1)), Hex(0xE53935));
    mesh(sphere, Trs({0.2f, 0.6f, -1.6f}, {0, 0, 0}, glm::vec3(1.2f)), Hex(0x1E88E5));
    mesh(cylinder, Trs({1.5f, 0.5f, 0.6f}, {0, 0, 0}, {0.8f, 0.5f, 0.8f}), Hex(0xFDD835));
    mesh(capsule, Trs({0.2f, 0.7f, 2.0f}, {0, 0, 30}, {0.6f, 0.7f, 0.6f}), Hex(0x43A047));
    mesh(cone, Trs({-1.4f, 0.5f, -1.5f}, {0, 0, 0}, glm::vec3(1)), Hex(0x8E24AA));
    mesh(torus, Trs({0.5f, 2.6f, 1.8f}, {70, -20, 0}, glm::vec3(1.1f)), Hex(0xFFFFFF),
         alternateTorus ? stripesAlt : stripes);

    ParticleDraw c;
    // The billboards are a snapshot of the current particles. BlendedQueue leaves out an effect
    // that has none at this moment.
    c.billboards = confetti.Billboards();
    c.texture = spriteTexture;
    p.particles.push_back(c);
    ParticleDraw s;
    s.billboards = sparks.Billboards();
    s.blend = BlendMode::Additive;
    p.particles.push_back(s);
    ParticleDraw bub;
    bub.billboards = bubbles.Billboards();
    p.particles.push_back(bub);

    LineDraw line;
    // The inclusive end gives 41 points from x = -2.6 to 2.6, 0.13 apart, close enough for the
    // wave to look smooth.
    for (int i = 0; i <= 40; ++i) {
        float x = -2.6f + 5.2f * float(i) / 40;
        line.points.push_back({x, 4.3f + 0.35f * std::sin(x * 2.6f), 3.0f});
    }
    line.startWidth = 0.06f;
    line.endWidth = 0.2f;
    line.startColor = Hex(0xFFFFFF);
    line.endColor = Hex(0xE0457B);
    p.lines.push_back(line);

    // Two sprites: the nearer one has the lower sorting order, so it is drawn underneath.
    SpriteDraw back;
    back.texture = spriteTexture;
    back.model = Trs({-1.6f, 3.2f, 3.2f}, {0, 0, 0}, glm::vec3(1));
    back.size = {0.9f, 0.9f};
    back.color = Hex(0xFDD835);
    back.sortingOrder = 2;
    // Copying keeps texture and size equal, so the pair differs in place, colour and order alone.
    SpriteDraw front = back;
    front.model = Trs({-1.2f, 2.9f, 2.0f}, {0, 0, 0}, glm::vec3(1));
    front.color = Hex(0x1E88E5);
    front.sortingOrder = 1;
    // The order in this list does not matter, because BlendedQueue compares the sorting orders
    // before depth.
    p.sprites = {back, front};
    return p;
}

void WorldTestScene::Draw() {
    renderer.BeginTarget({});
    renderer.DrawWorld(Pass());
}

}  // namespace giostra::render
