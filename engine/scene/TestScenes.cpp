/*
 * Builds two complete scenes from code, one of UI elements and one of 3D objects, using fixed
 * positions, colours and random seeds. The helpers in the anonymous namespace come first: some
 * turn hex numbers and generated pixels into colours, textures and sprites, others create UI
 * objects and attach images or labels to them. Both builders create a parent before its children
 * and rely on creation order, since later siblings are drawn over earlier ones in the UI. Textures
 * made here are local shared pointers, handed to materials and particle systems as owning
 * references.
 */
#include "engine/scene/TestScenes.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TestScenes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace gr = giostra::render;

namespace {

// Takes red from the top byte, green from the middle and blue from the lowest, each divided by
// 255: 0xE0457B gives about 0.88, 0.27 and 0.48. Alpha is never read from the number; it is the
// second argument.
Color Hex(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, a};
}
// The same conversion for the render layer's own colour type, which the texture generators take.
gr::Color HexGr(unsigned rgb) {
    const Color c = Hex(rgb);
    return {c.r, c.g, c.b, c.a};
}

// Wraps generated pixels in a shared texture, so that one image can serve several users, as the
// tile does for both the confetti and the sprites.
std::shared_ptr<giostra::Texture> ToTexture(const gr::PixelBuffer& p, std::string name) {
    return std::make_shared<giostra::Texture>(p.width, p.height, p.rgba, std::move(name));
}

// A built-in sprite with slice borders; a generated rounded square stands in if the data folder
// lacks it, so the scene still builds.
SpriteRef UiSprite(const std::string& name, float border = 0, float pixelsPerUnit = 100) {
    // The result is tested after MakeUiSprite rather than after loading, so a failure in either
    // step leads to the generated square.
    SpriteRef made = MakeUiSprite(giostra::Resources::LoadSprite(name), name);
    if (!made)
        made =
            MakeUiSprite(ToTexture(gr::MakeRoundedRect(96, 32, {1, 1, 1, 1}, {1, 1, 1, 1}, 0), name), name);
    // The border and density are written to a separate copy. The orange panel is used at 200
    // pixels per unit for the badge and at 100 for the button, and neither call may change the
    // other's sprite.
    auto sprite = std::make_shared<Sprite>(*made);
    sprite->border = Vector4(border);
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// A corner radius of 64 is half the 128-pixel side, so the rounded square becomes a full disc. It
// is made on the first call and shared by all later ones, so callers must not modify it; colour it
// through the image instead.
SpriteRef Circle() {
    static const SpriteRef circle = MakeUiSprite(
        ToTexture(gr::MakeRoundedRect(128, 64, {1, 1, 1, 1}, {1, 1, 1, 1}, 0), "circle"), "circle");
    return circle;
}

// A UI object with its lower-left corner at `pos` in its parent (anchors and pivot bottom-left).
GameObject* Ui(Scene& s, std::string name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* o = s.CreateObject(std::move(name), parent);
    // The arguments are minimum anchor, maximum anchor, pivot, position and size. With the first
    // three at zero, the position is the distance from the parent's lower-left corner.
    o->UseTransform<RectTransform>().Setup(Vector2(0), Vector2(0), Vector2(0), pos, size);
    return o;
}

// A UI object stretched over its parent, inset by `inset` on every side.
GameObject* Stretched(Scene& s, std::string name, GameObject* parent, float inset = 0) {
    GameObject* o = s.CreateObject(std::move(name), parent);
    auto& rt = o->UseTransform<RectTransform>();
    rt.SetAnchors(Vector2(0), Vector2(1));
    rt.SetPivot(Vector2(0.5f));
    // With the anchors on opposite corners, the size is relative to the parent's, so both insets
    // are subtracted at once: an inset of 30 in a 960 × 500 parent leaves 900 × 440.
    rt.SetSizeDelta(Vector2(-2 * inset));
    rt.SetAnchoredPosition(Vector2(0));
    return o;
}

// The sprite may be null, which the callers use for plain coloured areas. The image is returned so
// that fill and aspect settings can be added afterwards.
Image* AddImage(GameObject* o, SpriteRef sprite, Color color, Image::Type type = Image::Type::Simple) {
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->type = type;
    return image;
}

// Labels are taken out of raycasts, so EventSystem::RaycastAll passes over them and a tap on a
// caption hits the image behind it.
Text* AddText(GameObject* o, std::string text, float size, Color color, TextAnchor alignment,
              bool bold = false) {
    auto* t = o->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

}  // namespace

// Adds the elements from back to front: background, header, badge, panel, button and list. With
// zero rows the list is still built, but its content has no height and no children.
void BuildUiTestScene(Scene& s, int rows) {
    // Lives until the function returns, so it spans the creation of every object below.
    SceneBuild build(s);
    GameObject* canvasObject = s.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    // Must stay the canvas's first child: the draw list follows sibling order, so added later it
    // would cover what came before.
    AddImage(Stretched(s, "bg", canvasObject), nullptr, Hex(0xF3EEE6));

    // Header and a badge faded by its canvas group.
    GameObject* header = Ui(s, "header", canvasObject, {0, 1720}, {1080, 200});
    AddImage(header, nullptr, Hex(0x2B3A67));
    AddText(Stretched(s, "txtTitle", header), "<b>Giostra</b>", 84, Hex(0xFFFFFF), TextAnchor::MiddleCenter);
    GameObject* badge = Ui(s, "badge", canvasObject, {850, 1752}, {190, 96});
    // One alpha on the parent halves both the badge image and its label, because Canvas multiplies
    // it into every graphic below; their own colours stay opaque.
    badge->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage(badge, UiSprite("Sprites/Hub/PannelloArancione", 80, 200), Hex(0xFFFFFF), Image::Type::Sliced);
    AddText(Stretched(s, "txtBadge", badge), "Demo", 38, Hex(0xFFFFFF), TextAnchor::MiddleCenter, true);

    // The panel: a rounded sliced image holding rich text, bars and a picture.
    GameObject* panel = Ui(s, "pnlPannello", canvasObject, {60, 740}, {960, 940});
    AddImage(panel, UiSprite("Sprites/Hub/PannelloBianco", 80), Hex(0xFFFFFF), Image::Type::Sliced);
    Text* intro =
        AddText(Ui(s, "txtIntro", panel, {70, 620}, {820, 250}),
                "<b>Benvenuto</b> nella <color=#E0457B>Giostra</color> dei giochi: <size=62>gioca</size> "
                "ogni giorno e fai vincere la tua <b><color=#1E88E5>squadra</color></b>!",
                46, Hex(0x333333), TextAnchor::UpperLeft);
    intro->lineSpacing = 5;
    AddText(Ui(s, "txtPunti", panel, {70, 540}, {400, 60}), "Punti", 38, Hex(0x555555),
            TextAnchor::LowerLeft);
    AddText(Ui(s, "txtPuntiValore", panel, {490, 540}, {400, 60}), "<b>650</b> / 1.000", 38, Hex(0x555555),
            TextAnchor::LowerRight);
    GameObject* bar = Ui(s, "barPunti", panel, {70, 466}, {820, 64});
    AddImage(bar, UiSprite("Sprites/Hub/BarraSfondo"), Hex(0xFFFFFF));
    // Stretched over the bar, so the fill amount is a fraction of the bar's full width: 0.65 of
    // 820 is 533 units, matching the 650 of 1.000 in the label.
    Image* fill = AddImage(Stretched(s, "fill", bar), UiSprite("Sprites/Hub/BarraRiempimento"), Hex(0xFFFFFF),
                           Image::Type::Filled);
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->SetFillAmount(0.65f);

    // The ring is three discs stacked in drawing order: a grey base, an orange sweep covering 70%
    // of the turn (252 degrees), and a white disc over the middle. The caption comes last so that
    // nothing hides it.
    GameObject* ring = Ui(s, "ring", panel, {90, 130}, {260, 260});
    AddImage(ring, Circle(), Hex(0xE5E0D8));
    Image* sweep = AddImage(Stretched(s, "sweep", ring), Circle(), Hex(0xF28C28), Image::Type::Filled);
    sweep->fillMethod = Image::FillMethod::Radial360;
    sweep->fillOrigin = 2;  // from the top
    sweep->SetFillAmount(0.7f);
    // An inset of 45 on each side of the 260-unit disc leaves a white disc 170 wide, so the
    // visible band is 45 units thick. It has to follow the sweep, or the orange would fill the
    // centre.
    AddImage(Stretched(s, "hole", ring, 45), Circle(), Hex(0xFFFFFF));
    AddText(Stretched(s, "txtPercento", ring), "<b>70%</b>", 44, Hex(0x333333), TextAnchor::MiddleCenter);
    GameObject* vbar = Ui(s, "barVerticale", panel, {400, 130}, {60, 260});
    AddImage(vbar, nullptr, Hex(0xDCD6CD));
    // Fills 0.4 of the 260-unit height, so the blue part is 104 units tall, measured from the
    // bottom.
    Image* vfill = AddImage(Stretched(s, "fill", vbar), nullptr, Hex(0x1E88E5), Image::Type::Filled);
    vfill->fillMethod = Image::FillMethod::Vertical;
    vfill->fillOrigin = Image::Bottom;
    vfill->SetFillAmount(0.4f);
    Image* cup = AddImage(Ui(s, "imgCoppa", panel, {520, 120}, {360, 280}), UiSprite("Sprites/Hub/IconCoppa"),
                          Hex(0xFFFFFF));
    cup->preserveAspect = true;

    // The button.
    GameObject* button = Ui(s, "btnGioca", canvasObject, {290, 590}, {500, 130});
    AddImage(button, UiSprite("Sprites/Hub/PannelloArancione", 80), Hex(0xFFFFFF), Image::Type::Sliced);
    button->AddComponent<Button>();
    AddText(Stretched(s, "txtGioca", button), "GIOCA ORA", 54, Hex(0xFFFFFF), TextAnchor::MiddleCenter, true);

    // The scroll list: rows inside a masked viewport, scrolled down a little.
    GameObject* view = Ui(s, "scrollClassifica", canvasObject, {60, 60}, {960, 500});
    AddImage(view, UiSprite("Sprites/Hub/PannelloCrema", 80), Hex(0xFFFFFF), Image::Type::Sliced);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The inset of 30 keeps the rows off the panel's edge; the clip area is this smaller
    // rectangle, not the panel.
    GameObject* viewport = Stretched(s, "Viewport", view, 30);
    AddImage(viewport, nullptr, Hex(0xFFFFFF));
    // The mask's image stays in the draw list, marked as not drawn: the rows are clipped to its
    // rectangle while the cream panel shows through behind them.
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* content = s.CreateObject("Content", viewport);
    auto& contentRt = content->UseTransform<RectTransform>();
    // Anchored to the viewport's top edge and as wide as the viewport, with 120 units of height
    // per row, so 8 rows make 960. The offset of 70 lifts the content, so the 440-unit viewport
    // shows the stretch from 70 to 510: it cuts through row 0 (5 to 115) and row 4 (485 to 595),
    // which exercises the mask at both ends.
    contentRt.Setup({0, 1}, {1, 1}, {0.5f, 1}, {0, 70}, {0, 120.f * float(rows)});
    scroll->viewport = RectTransform::Of(viewport);
    scroll->content = &contentRt;
    const char* teams[] = {"Rossa", "Blu", "Verde", "Viola", "Arancione"};
    const char* flags[] = {"Sprites/Hub/BandieraArancione", "Sprites/Hub/BandieraBlu",
                           "Sprites/Hub/BandieraVerde", "Sprites/Hub/BandieraViola",
                           "Sprites/Hub/BandieraArancione"};
    // The first team reuses the orange flag picture with a red tint; the others are white, which
    // leaves their pictures unchanged. The three tables are indexed together by row modulo 5, so
    // they must keep five entries each in the same order.
    const unsigned tints[] = {0xE53935, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    for (int i = 0; i < rows; ++i) {
        GameObject* row = s.CreateObject("row" + std::to_string(i), content);
        // Rows start every 120 units and are 110 tall, leaving a gap of 10: row 0 spans 5 to 115
        // below the top and row 1 spans 125 to 235. The width of -20 leaves 10 units free on
        // either side.
        row->UseTransform<RectTransform>().Setup({0, 1}, {1, 1}, {0.5f, 1}, {0, -120.f * float(i) - 5},
                                                 {-20, 110});
        AddImage(row, nullptr, i % 2 ? Hex(0xFFFFFF) : Hex(0xF7F3EC));
        Image* flag = AddImage(Ui(s, "imgBandiera", row, {20, 15}, {80, 80}), UiSprite(flags[i % 5]),
                               Hex(tints[i % 5]));
        flag->preserveAspect = true;
        GameObject* label = s.CreateObject("txtRiga", row);
        // Spans the row's height, starting 120 from the left, past the flag that ends at 100. The
        // width is the row's minus 140, so the text stops 20 short of the right edge.
        label->UseTransform<RectTransform>().Setup({0, 0}, {1, 1}, {0, 0.5f}, {120, 0}, {-140, 0});
        // Points fall by 35 a row, so row 0 shows 2500 and row 7 shows 2255; the printed rank is
        // the index plus one.
        AddText(label,
                "<b>" + std::to_string(i + 1) + ".</b> Squadra " + teams[i % 5] + " — <color=#E0457B>" +
                    std::to_string(2500 - i * 35) + "</color> punti",
                40, Hex(0x333333), TextAnchor::MiddleLeft);
    }
}

// Sets up the camera and light first, then the primitives, particle effects, line and sprites.
// Nothing is read from the data folder: the textures are generated below.
void BuildWorldTestScene(Scene& s) {
    SceneBuild build(s);
    GameObject* cameraObject = s.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 55;
    camera->backgroundColor = Hex(0x9FC9EB);
    cameraObject->transform().localPosition = {0, 4.2f, -8.5f};
    // The position has to be set before this call, since the viewing direction runs from the
    // camera to the target.
    cameraObject->transform().LookAt({0, 1.2f, 0.5f});

    GameObject* sun = s.CreateObject("Directional Light");
    sun->AddComponent<Light>();
    // The direction is scaled to length one before it becomes a rotation: (0.5, -1, 0.7) turns
    // into about (0.38, -0.76, 0.53), so the light falls steeply, to the right and away from the
    // camera.
    sun->transform().localRotation = math::LookRotation(glm::normalize(Vector3(0.5f, -1.0f, 0.7f)));
    // This is a global setting and not part of the scene passed in, so it keeps this value after
    // the build until something else sets it.
    RenderSettings::ambientLight = {0.38f, 0.38f, 0.42f, 1};

    auto checker = ToTexture(gr::MakeChecker(128, 8, HexGr(0xC9C2B6), HexGr(0xAFA797)), "checker");
    auto stripes = ToTexture(gr::MakeStripes(256, 64, 8, HexGr(0xE0457B), HexGr(0x2B3A67)), "stripes");

    // Creates a primitive with a material of its own, so a colour or texture set on one shape does
    // not reach the others. The renderer is used unchecked, so each type passed here must come
    // with a MeshRenderer. It is returned for callers that add a texture.
    auto place = [&](PrimitiveType type, std::string name, Vector3 pos, Vector3 euler, Vector3 scale,
                     Color color) {
        GameObject* o = CreatePrimitive(s, type, std::move(name));
        o->transform().localPosition = pos;
        o->transform().SetLocalEulerAngles(euler);
        o->transform().localScale = scale;
        auto* r = o->GetComponent<MeshRenderer>();
        r->SetSharedMaterial(Material::Create(color));
        return r;
    };
    MeshRenderer* ground =
        place(PrimitiveType::Plane, "Ground", {0, 0, 0}, {0, 0, 0}, Vector3(1.6f), Hex(0xFFFFFF));
    // The base colour is white so that the checker's own colours show. The owning reference keeps
    // the texture alive after the local pointer is gone.
    ground->sharedMaterial->mainTexture = giostra::TextureRef::Owning(checker);
    ground->sharedMaterial->mainTextureScale = {4, 4};
    place(PrimitiveType::Cube, "Cube", {-1.5f, 0.5f, 0.3f}, {0, 30, 0}, Vector3(1), Hex(0xE53935));
    place(PrimitiveType::Sphere, "Sphere", {0.2f, 0.6f, -1.6f}, {0, 0, 0}, Vector3(1.2f), Hex(0x1E88E5));
    place(PrimitiveType::Cylinder, "Cylinder", {1.5f, 0.5f, 0.6f}, {0, 0, 0}, {0.8f, 0.5f, 0.8f},
          Hex(0xFDD835));
    place(PrimitiveType::Capsule, "Capsule", {0.2f, 0.7f, 2.0f}, {0, 0, 30}, {0.6f, 0.7f, 0.6f},
          Hex(0x43A047));
    place(PrimitiveType::Cone, "Cone", {-1.4f, 0.5f, -1.5f}, {0, 0, 0}, Vector3(1), Hex(0x8E24AA));
    MeshRenderer* torus =
        place(PrimitiveType::Torus, "Torus", {0.5f, 2.6f, 1.8f}, {70, -20, 0}, Vector3(1.3f), Hex(0xFFFFFF));
    torus->sharedMaterial->mainTexture = giostra::TextureRef::Owning(stripes);

    auto dot = ToTexture(gr::MakeRoundedRect(64, 14, {1, 1, 1, 1}, HexGr(0x2B3A67), 5), "tile");
    // The seed is fixed for each effect, so the random particles repeat from run to run. The
    // system is returned so that a texture or blend mode can be set before the first frame.
    auto effect = [&](std::string name, gr::ParticleSettings settings, std::uint32_t seed, Vector3 pos) {
        GameObject* o = s.CreateObject(std::move(name));
        o->transform().localPosition = pos;
        return o->AddComponent<ParticleSystem>(settings, seed);
    };
    effect("Confetti", ParticleSystem::Confetti(), 7, {-1.3f, 0.2f, 2.6f})->texture =
        giostra::TextureRef::Owning(dot);
    effect("Explosion", ParticleSystem::Explosion(), 11, {0.5f, 2.5f, 1.2f})->blendMode =
        gr::BlendMode::Additive;
    effect("Bubbles", ParticleSystem::Bubbles(), 3, {0.9f, 0.1f, -2.2f});

    auto* line = s.CreateObject("Line")->AddComponent<LineRenderer>();
    // Both ends are included, giving 41 points from x = -2.6 to 2.6 in steps of 0.13. Index 20
    // lands on x = 0, where the sine is zero and y is 4.3.
    for (int i = 0; i <= 40; ++i) {
        const float x = -2.6f + 5.2f * float(i) / 40;
        line->positions.push_back({x, 4.3f + 0.35f * std::sin(x * 2.6f), 3.0f});
    }
    line->startWidth = 0.06f;
    line->endWidth = 0.2f;
    line->startColor = Hex(0xFFFFFF);
    line->endColor = Hex(0xE0457B);

    // Two sprites: the nearer has the lower sorting order, so it is drawn underneath.
    auto tile = MakeUiSprite(dot, "tile");
    // Every sprite made here shares the one tile and differs only in place, tint, order and flip.
    auto sprite = [&](std::string name, Vector3 pos, Color color, int order) {
        GameObject* o = s.CreateObject(std::move(name));
        o->transform().localPosition = pos;
        o->transform().localScale = Vector3(0.9f / 0.64f);  // 64 pixels at 100 per unit, shown 0.9 wide
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = tile;
        r->color = color;
        r->sortingOrder = order;
        return r;
    };
    // The two tiles are 0.9 wide but only 0.4 apart across and 0.3 apart in height, so they
    // overlap and the drawing order can be seen.
    sprite("SpriteBack", {-1.6f, 3.2f, 3.2f}, Hex(0xFDD835), 2);
    sprite("SpriteFront", {-1.2f, 2.9f, 2.0f}, Hex(0x1E88E5), 1)->flipX = true;
}
