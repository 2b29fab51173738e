/*
 * Builds hub UI elements as game objects under a given parent and hands back the new component or
 * object for the caller to wire up. Box and Fill lay down the rectangle; Picture and Label put a
 * graphic on a Box, and the buttons, covers and cards are composed from those, while Panel starts
 * from Fill. Art is looked up by name, and a failed lookup travels on as a null sprite instead of
 * stopping the build. The animator controller is the one piece of state shared between calls.
 */
#include "hub/HomeUi.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "hub/AnimationPnlHomeScript.h"

namespace homeui {

SpriteRef Art(const std::string& name) {
    const giostra::Sprite sprite = giostra::Resources::LoadSprite(name);
    if (!sprite.IsValid()) return nullptr;
    return MakeUiSprite(sprite);
}

SpriteRef Sliced(const std::string& name, float border) {
    SpriteRef base = Art(name);
    if (!base) return nullptr;
    // The border goes on a copy, so the sprite object Art returned keeps its own border.
    auto sliced = std::make_shared<Sprite>(*base);
    sliced->border = Vector4(border);
    return sliced;
}

RectTransform& Box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   Vector2 anchor) {
    GameObject* o = s.CreateObject(name, parent);
    auto& rt = o->UseTransform<RectTransform>();
    // Both anchors and the pivot share one point, so pos is the offset between that point of the
    // parent and the same point of the box, and size is absolute rather than relative to the
    // parent.
    rt.Setup(anchor, anchor, anchor, pos, size);
    return rt;
}

RectTransform& Fill(Scene& s, const std::string& name, GameObject* parent) {
    GameObject* o = s.CreateObject(name, parent);
    auto& rt = o->UseTransform<RectTransform>();
    rt.SetAnchors(Vector2(0), Vector2(1));
    rt.SetPivot(Vector2(0.5f));
    // With anchors at opposite corners, the size delta is added to the parent's size, so zero
    // matches the parent exactly and follows its resizing.
    rt.SetSizeDelta(Vector2(0));
    rt.SetAnchoredPosition(Vector2(0));
    return rt;
}

Image* Picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
               SpriteRef sprite, Color color) {
    Image* image = Box(s, name, parent, pos, size).gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->preserveAspect = true;
    // A bordered sprite, such as one from Sliced, must stretch to the whole rectangle while its
    // corners keep their shape, so aspect preservation is turned off again. The null test comes
    // first because missing art arrives here as null.
    if (image->sprite && image->sprite->border != Vector4(0)) {
        image->type = Image::Type::Sliced;
        image->preserveAspect = false;
    }
    return image;
}

Text* Label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, float fontSize,
            std::string text, bool bold, Color color, TextAnchor alignment) {
    Text* label = Box(s, name, parent, pos, size).gameObject()->AddComponent<Text>();
    label->font = bold ? "Roboto-Bold" : "Roboto-Regular";
    label->bold = bold;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    label->SetFontSize(fontSize);
    // Long text shrinks to fit, down to 60% of the requested size: 50 may drop to 30, but never
    // grows past 50.
    label->bestFit = true;
    label->fontSizeMin = fontSize * 0.6f;
    label->fontSizeMax = fontSize;
    label->SetText(std::move(text));
    return label;
}

namespace {
std::shared_ptr<const AnimatorController> ButtonController() {
    // Built on the first call and then shared by the buttons, hence const: a change here affects
    // all of them.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("BtnOpen");
        open->AddTrack<Vector3>(
            "", animprop::kLocalScale,
            {{0, Vector3(0.6f, 0.6f, 1)}, {0.18f, Vector3(1.08f, 1.08f, 1)}, {0.3f, Vector3(1)}});
        auto close = std::make_shared<AnimationClip>("BtnClose");
        close->AddTrack<Vector3>("", animprop::kLocalScale,
                                 {{0, Vector3(1)}, {0.08f, Vector3(0.9f, 0.9f, 1)}, {0.2f, Vector3(1)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("BtnOpen").AddBool("BtnClose");
        c->AddState("Idle", nullptr);
        c->AddState("Open", open);
        c->AddState("Close", close);
        // Each transition also requires the other flag to be false, so with both set neither
        // fires. Going from Open to Close therefore means clearing BtnOpen as well as setting
        // BtnClose.
        c->AddAnyStateTransition("Open").If("BtnOpen").IfNot("BtnClose");
        c->AddAnyStateTransition("Close").If("BtnClose").IfNot("BtnOpen");
        return c;
    }();
    return controller;
}
}  // namespace

void AddButtonAnimator(GameObject* button) {
    button->AddComponent<Animator>()->SetController(ButtonController());
}

Button* Btn(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
            SpriteRef sprite, std::string label, Color labelColor, float fontSize) {
    Image* image = Picture(s, name, parent, pos, size, std::move(sprite));
    // Undoes Picture's default so that unsliced art also fills the full button rectangle.
    image->preserveAspect = false;
    GameObject* o = image->gameObject();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    AddButtonAnimator(o);
    if (!label.empty())
        Label(s, "Text", o, {0, 0}, size - Vector2(40, 16), fontSize, std::move(label), true, labelColor);
    return button;
}

GameObject* LockedCover(Scene& s, const std::string& name, Button* button, std::string text,
                        const std::string& icon) {
    GameObject* target = button->gameObject();
    const RectTransform* rect = RectTransform::Of(target);
    // The size is read once, so the button needs its final size before this call; the pill won't
    // follow a later resize.
    const Vector2 size(rect->width(), rect->height());
    // Last child of the button: drawn after (over) its caption; taps go to the button beneath.
    Image* pill = Picture(s, name, target, {0, 0}, size, Sliced("Sprites/Hub/PannelloBianco", 60),
                          Color::FromBytes(0xe4, 0xe6, 0xee));
    pill->raycastTarget = false;
    float textLeft = 0;
    if (!icon.empty()) {
        const float side = size.y * 0.5f;
        // On a 400 × 120 button the icon is 60 wide and centred at x = -134, leaving 36 units to
        // the left edge.
        Picture(s, "imgLucchetto", pill->gameObject(), {-size.x * 0.5f + side * 1.1f, 0}, Vector2(side),
                Art(icon))
            ->raycastTarget = false;
        textLeft = side;
    }
    // The text moves right and narrows to clear the icon: in the same 400 × 120 case it is 240
    // wide, centred at 30, so it starts at -90 while the icon ends at -104. Without an icon it
    // stays centred and 360 wide.
    Label(s, "Text", pill->gameObject(), {textLeft * 0.5f, 0}, size - Vector2(40 + textLeft * 2, 16), 44,
          std::move(text), true, colors::inkSoft);
    return pill->gameObject();
}

Button* IconBtn(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                const std::string& icon) {
    return Btn(s, name, parent, pos, Vector2(size), Art(icon));
}

GameObject* Panel(Scene& s, const std::string& name, GameObject* parent, const std::string& background,
                  Color tint, bool fullOpacity) {
    RectTransform& rt = Fill(s, name, parent);
    GameObject* panel = rt.gameObject();
    panel->AddComponent<CanvasGroup>();
    if (!background.empty()) {
        Image* bg = panel->AddComponent<Image>();
        bg->sprite = Art(background);
        bg->color = tint;
    } else if (tint != Color::White()) {
        // A tint without art gives a flat colour fill. With neither, no Image is added and the
        // panel itself draws nothing.
        panel->AddComponent<Image>()->color = tint;
    }
    panel->AddComponent<AnimationPnlHomeScript>()->isAlpha1 = fullOpacity;
    return panel;
}

Image* Card(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
            const std::string& art) {
    // If the art is missing, Sliced yields null and the card becomes a plain, unsliced image.
    return Picture(s, name, parent, pos, size, Sliced(art, 60));
}

}  // namespace homeui
