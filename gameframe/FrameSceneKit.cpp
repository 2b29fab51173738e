/*
 * Builds UI objects from small makers that stack: MakeUi places a rectangle, MakeImage and
 * MakeText put a component on it, and MakeButton adds a button to an image. The two panel builders
 * compose these makers and hand back pointers to objects created in the scene, while the fields of
 * the receiving component are filled by Wire or by the builder itself. A missing sprite or sound
 * is logged and becomes null, so the build carries on without it. Animator controllers are built
 * once and shared by the elements that use them.
 */
#include "gameframe/FrameSceneKit.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "gameframe/ButtonSpriteAnimationScript.h"
#include "gameframe/PnlExitGameScript.h"

namespace framekit {

GameObject* MakeUi(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    o->UseTransform<RectTransform>().Setup(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), anchored, size);
    return o;
}

GameObject* MakeFullScreen(Scene& scene, std::string name, GameObject* parent) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    auto& rect = o->UseTransform<RectTransform>();
    // With the anchors on opposite corners, the size delta is added to the parent's size. Zero
    // therefore means exactly as large as the parent, and the object follows when the parent is
    // resized.
    rect.SetAnchors(Vector2(0), Vector2(1));
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(Vector2(0));
    rect.SetAnchoredPosition(Vector2(0));
    return o;
}

Text* MakeText(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
               float fontSize, std::string value, bool bold) {
    Text* text = MakeUi(scene, std::move(name), parent, anchored, size)->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleCenter;
    // Labels take no pointer hits, so text lying over a button does not swallow its click.
    text->raycastTarget = false;
    text->bold = bold;
    text->SetFontSize(fontSize);
    text->SetText(std::move(value));
    return text;
}

Image* MakeImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                 const std::string& spriteName) {
    Image* image = MakeUi(scene, std::move(name), parent, anchored, size)->AddComponent<Image>();
    // An empty name skips the lookup and its warning; a name that is not found assigns null after
    // the warning.
    if (!spriteName.empty()) image->sprite = ResourceSprite(spriteName);
    return image;
}

Button* MakeButton(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                   const std::string& spriteName) {
    Image* image = MakeImage(scene, std::move(name), parent, anchored, size, spriteName);
    return image->gameObject()->AddComponent<Button>();
}

SpriteRef SlicedSprite(const std::string& name, Vector4 border) {
    SpriteRef original = ResourceSprite(name);
    if (!original) return original;
    // The border goes on a copy because others may hold the original, which must keep its own
    // border.
    auto sliced = std::make_shared<Sprite>(*original);
    sliced->border = border;
    return sliced;
}

Image* MakeSlicedImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                       const std::string& spriteName, Vector4 border) {
    // The sprite name is held back here: passing it on would look the plain sprite up as well,
    // only to replace it, and would log a missing one twice.
    Image* image = MakeImage(scene, std::move(name), parent, anchored, size);
    image->sprite = SlicedSprite(spriteName, border);
    image->type = Image::Type::Sliced;
    return image;
}

Image* MakeSlicedImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                       const std::string& spriteName, float border) {
    return MakeSlicedImage(scene, std::move(name), parent, anchored, size, spriteName, Vector4(border));
}

SpriteRef ResourceSprite(const std::string& name) {
    const giostra::Sprite sprite = giostra::Resources::LoadSprite(name);
    if (!sprite.IsValid()) {
        LogWarning("Immagine non trovata: " + name);
        return nullptr;
    }
    return MakeUiSprite(sprite);
}

std::shared_ptr<AudioClip> ResourceClip(const std::string& name) {
    auto file = giostra::Resources::FindAudio(name);
    if (!file) {
        LogWarning("Suono non trovato: " + name);
        return nullptr;
    }
    auto load = AudioClip::Load(file->string());
    // A file that exists but cannot be loaded is a separate case from a missing one, and is logged
    // with the loader's reason.
    if (!load) LogWarning("Suono non leggibile: " + name + " (" + load.error + ")");
    return load.clip;
}

AudioSource* MakeSound(Scene& scene, std::string name, GameObject* parent, const std::string& clipName,
                       bool loop) {
    GameObject* o = scene.CreateObject(std::move(name), parent);
    // Deactivated before the source is added: activation is what plays a sound, so on an active
    // object it could start while still being set up. A track meant to play at once is activated
    // by the caller afterwards, as BuildFrame does with the music.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = ResourceClip(clipName);
    source->loop = loop;
    return source;
}

namespace {
// The final card's inks: dark text on the white card, the titles a shade lighter than the numbers.
const Color kInk = Color::FromBytes(0x2b, 0x2d, 0x42);
const Color kInkSoft = Color::FromBytes(0x5c, 0x5f, 0x78);
}  // namespace

// Leaves the panel itself active; only the coin image and the counting sound start inactive. The
// button is made non-interactable, and Wire later decides whether it shows at all.
FinalPanelObjects BuildFinalPanel(Scene& scene, GameObject* parent) {
    FinalPanelObjects o;
    // The panel is a child of `parent`, which carries the score component in FinishFrame, so the
    // panel can be hidden without deactivating that component.
    o.pnlPunteggioFinale = MakeFullScreen(scene, "pnlPunteggioFinale", parent);
    o.pnlPunteggioFinale->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    // The card art (720 × 880) drawn 1.25 times as large: its white card runs from 470 down to
    // -437 around the image's centre, under a title band that ends at 350; everything below stays
    // inside the card.
    GameObject* panel = MakeImage(scene, "imgPannello", o.pnlPunteggioFinale, {0, 100}, {900, 1100},
                                  "Sprites/Games/Frame/PunteggioFinale")
                            ->gameObject();
    // `number` picks both the bold face and the darker ink. Each y is measured from the card
    // image's centre, upwards.
    auto text = [&](const char* name, float y, float height, float size, const char* value, bool number) {
        Text* t = MakeText(scene, name, panel, {0, y}, {700, height}, size, value, number);
        t->color = number ? kInk : kInkSoft;
        return t;
    };
    text("txtTitoloPunti", 290, 60, 44, "Punti", false);
    o.txtScore = text("txtScore", 220, 90, 76, "0", true);
    text("txtTitoloTempo", 140, 60, 44, "Tempo", false);
    o.txtTimerCountDown = text("txtTimerCountDown", 70, 90, 76, "00:00.00", true);
    text("txtTitoloTotale", -10, 60, 44, "Totale", false);
    o.txtTotalPoints = text("txtTotalPoints", -105, 120, 110, "0", true);
    o.animMonete = MakeImage(scene, "animMonete", panel, {0, -240}, {130, 130}, "Sprites/Hub/MonetaGira_00")
                       ->gameObject();
    auto* spin = o.animMonete->AddComponent<ButtonSpriteAnimationScript>();
    spin->isLoop = true;
    // Eight images at 0.08 s each give a loop of 0.64 s.
    spin->frameRate = 0.08f;
    for (int i = 0; i < 8; ++i)
        spin->buttonSprites.push_back(ResourceSprite("Sprites/Hub/MonetaGira_0" + std::to_string(i)));
    o.animMonete->SetActive(false);
    o.btnPunteggioFinale =
        MakeButton(scene, "btnPunteggioFinale", panel, {0, -360}, {380, 118}, "Sprites/Hub/BtnContinua");
    o.btnPunteggioFinale->SetInteractable(false);
    o.audio_ConteggioRisultato = MakeSound(scene, "audio_ConteggioRisultato", o.pnlPunteggioFinale,
                                           "Audio/Games/Frame/audio_ConteggioRisultato");
    return o;
}

namespace {
// The confirm button unfolds on "BtnOpen" and folds away on "BtnClose", as the hub's buttons do.
std::shared_ptr<const AnimatorController> ButtonController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("Open");
        open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(0)}, {0.25f, Vector3(1)}});
        auto close = std::make_shared<AnimationClip>("Close");
        close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.2f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("BtnOpen").AddBool("BtnClose");
        c->AddState("Open", open);
        c->AddState("Close", close);
        // Each transition wants its own flag set and the other clear. With both set, or both
        // clear, neither fires and the button stays in its state, so whoever reverses the
        // direction must clear the old flag as well as set the new one.
        c->AddAnyStateTransition("Close").If("BtnClose").IfNot("BtnOpen");
        c->AddAnyStateTransition("Open").If("BtnOpen").IfNot("BtnClose");
        return c;
    }();
    return controller;
}
}  // namespace

namespace {
// Grows in when shown, shrinks away once "close" is set.
std::shared_ptr<const AnimatorController> TutorialElementController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("Open");
        open->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(0)}, {0.3f, Vector3(1)}});
        auto close = std::make_shared<AnimationClip>("Close");
        close->AddTrack<Vector3>("", animprop::kLocalScale, {{0, Vector3(1)}, {0.3f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("close");
        // No transition leads into Open: an element grows in because its animator starts in this
        // state.
        c->AddState("Open", open);
        c->AddState("Close", close);
        // This goes one way: clearing "close" later does not reopen the element. The clip only
        // brings the scale to 0, and the object itself stays active.
        c->AddTransition("Open", "Close").If("close");
        return c;
    }();
    return controller;
}
}  // namespace

Animator* MakeTutorialElement(Scene& scene, std::string name, GameObject* parent, Vector2 anchored,
                              Vector2 size, const std::string& spriteName, bool shown) {
    Image* image = MakeImage(scene, std::move(name), parent, anchored, size, spriteName);
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* animator = image->gameObject()->AddComponent<Animator>();
    animator->SetController(TutorialElementController());
    // Hidden only after the controller is set, so the animator is complete when the object is
    // first activated.
    if (!shown) image->gameObject()->SetActive(false);
    return animator;
}

// The holder carries the script, the exit button, the sounds and pnlExitGame. That last object has
// no graphic, so it can stay active unseen; pnlAnimation below it, with the dimmer, the card and
// both answers, is what starts hidden.
PnlExitGameScript* BuildExitPanel(Scene& scene, GameObject* canvas) {
    GameObject* holder = MakeFullScreen(scene, "ExitGame", canvas);
    auto* exit = holder->AddComponent<PnlExitGameScript>();

    // Created before the panel under the same holder, so the open panel draws over it. On a 1080 ×
    // 1920 canvas its right edge is at 486 of 540 and its top at 906 of 960, a margin of 54 on
    // both sides.
    Button* exitButton =
        MakeButton(scene, "BtnExitGame", holder, {430, 850}, {112, 112}, "Sprites/Games/Frame/BtnEsci");

    exit->pnlExitGame = MakeFullScreen(scene, "pnlExitGame", holder);
    exit->pnlAnimation = MakeFullScreen(scene, "pnlAnimation", exit->pnlExitGame);
    // The group sits above the dimmer, the card and the answers, so one alpha value fades them
    // together.
    exit->pnlAnimation->AddComponent<CanvasGroup>();
    exit->pnlAnimation->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    GameObject* panel = MakeImage(scene, "imgPannelloEsci", exit->pnlAnimation, {0, 0}, {900, 525},
                                  "Sprites/Games/Frame/PannelloEsci")
                            ->gameObject();
    exit->btnEsci = MakeButton(scene, "btnEsci", panel, {-180, -150}, {300, 120}, "Sprites/Hub/BtnSi");
    exit->btnEsci->gameObject()->AddComponent<Animator>()->SetController(ButtonController());
    // Inactive on its own account: showing pnlAnimation brings up the card and btnNonEsci, while
    // this button needs a separate activation.
    exit->btnEsci->gameObject()->SetActive(false);
    exit->btnNonEsci = MakeButton(scene, "btnNonEsci", panel, {180, -150}, {300, 120}, "Sprites/Hub/BtnNo");
    exit->pnlAnimation->SetActive(false);

    // The sounds hang on the holder rather than on pnlAnimation, since hiding the panel would
    // otherwise deactivate them and cut off one still playing.
    exit->audioH_00AperturaPannello =
        MakeSound(scene, "audioH_00AperturaPannello", holder, "Audio/Games/Frame/audioH_00AperturaPannello");
    exit->audioH_01AperturaTasto =
        MakeSound(scene, "audioH_01AperturaTasto", holder, "Audio/Games/Frame/audioH_01AperturaTasto");
    exit->audioH_02ChiusuraTasto =
        MakeSound(scene, "audioH_02ChiusuraTasto", holder, "Audio/Games/Frame/audioH_02ChiusuraTasto");

    // The listeners capture a raw pointer to the script. The three buttons live under the script's
    // own object, so they go when it goes; a button moved elsewhere could outlive the pointer.
    exitButton->onClick.AddListener([exit] { exit->BtnExitGame(); });
    exit->btnEsci->onClick.AddListener([exit] { exit->BtnYes(); });
    exit->btnNonEsci->onClick.AddListener([exit] { exit->BtnNo(); });
    return exit;
}

}  // namespace framekit
